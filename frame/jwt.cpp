#include "frame/jwt.h"

#include <algorithm>

#include "frame/base64.h"
#include "platform/text.h"

namespace varnix::frame {
namespace {

bool IsBase64UrlDigit(char c) {
  return platform::IsLetter(c) || platform::IsDigit(c) || c == '-' || c == '_';
}

}  // namespace

std::optional<picojson::object> DecodeJwtPart(std::string_view part) {
  std::string digits(platform::TrimRight(part, "="));
  if (!std::ranges::all_of(digits, IsBase64UrlDigit)) return std::nullopt;
  std::ranges::replace(digits, '-', '+');
  std::ranges::replace(digits, '_', '/');
  return ParseJsonObject(DecodeBase64(digits));
}

}  // namespace varnix::frame
