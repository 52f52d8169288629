#pragma once

// Envelopes of signature requests. Each reader goes as far as the reply has the expected form.

#include <string>

#include "varnix/portal_esignatures.h"

namespace varnix::portal {

/// A new envelope, with its first event.
EsignEvent ReadNewEnvelope(const std::string& json);

/// An envelope, with its latest event.
EsignEventWithComment ReadEnvelope(const std::string& json);

std::wstring ReadDocumentName(const std::string& json);

}  // namespace varnix::portal
