#pragma once

#include <picojson.h>

#include <optional>
#include <string_view>

namespace varnix::frame {

/// The members of a JSON text that is one object and nothing else. The parser recurses, so a text
/// that nests deeper than any honest one is refused unread.
std::optional<picojson::object> ParseJsonObject(std::string_view text);

}  // namespace varnix::frame
