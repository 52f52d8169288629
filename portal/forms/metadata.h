#pragma once

#include <optional>
#include <string>

#include "varnix/portal_metadata.h"

namespace varnix::portal {

/// The JSON text in UTF-8; none when a text of the record is not.
std::optional<std::string> MetadataText(const ExportMetadata& metadata);
std::optional<std::string> MetadataText(const FilingMetadata& metadata);

}  // namespace varnix::portal
