#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnix::portal {

inline constexpr std::string_view kJsonContentType = "application/json";

struct Content {
  std::string_view type;
  std::string bytes;
};

/// What a request carries. None stands for a body that could not be built, and fails the request
/// with nothing sent.
using Body = std::optional<Content>;

}  // namespace varnix::portal
