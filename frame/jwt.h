#pragma once

// JSON Web Tokens are only read here, never trusted: the servers check their signatures.

#include <optional>
#include <string_view>

#include "frame/json_object.h"

namespace varnix::frame {

/// The claims in a token's header or payload, which are the first two of the parts between its
/// dots. None unless `part` is a JSON object in base64url, with or without its filling.
std::optional<picojson::object> DecodeJwtPart(std::string_view part);

}  // namespace varnix::frame
