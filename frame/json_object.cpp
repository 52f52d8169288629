#include "frame/json_object.h"

#include <stdexcept>

#include "platform/text.h"

namespace varnix::frame {
namespace {

constexpr int kDeepestNesting = 64;

bool NestsTooDeep(std::string_view text) {
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size() && depth <= kDeepestNesting; ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (quoted && text[i] == '\\') ++i;
    if (quoted) continue;
    if (text[i] == '{' || text[i] == '[') ++depth;
    if (text[i] == '}' || text[i] == ']') --depth;
  }
  return depth > kDeepestNesting;
}

}  // namespace

std::optional<picojson::object> ParseJsonObject(std::string_view text) try {
  if (NestsTooDeep(text)) return std::nullopt;
  picojson::value value;
  std::string error;
  const auto* end = picojson::parse(value, text.begin(), text.end(), &error);
  if (!error.empty() || !value.is<picojson::object>()) return std::nullopt;
  if (!platform::Trim({end, text.end()}).empty()) return std::nullopt;
  return std::move(value.get<picojson::object>());
} catch (const std::overflow_error&) {
  return std::nullopt;  // A number beyond the range of a double.
}

}  // namespace varnix::frame
