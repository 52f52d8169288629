#include "platform/text.h"
#include "varnix/mail.h"

namespace varnix::services {
namespace {

using platform::Contains;

bool IsVisible(char c) { return c >= 0x21 && c <= 0x7E; }

bool IsOrdinary(char c) { return IsVisible(c) && !Contains("()<>@,;:\\\"[]", c); }

std::size_t PlainLength(std::string_view text) {
  return std::ranges::find_if(text, [](char c) { return c == '.' || !IsOrdinary(c); }) -
         text.begin();
}

// The length of the quoted string that `text` begins with, quotes included; 0 for a broken one.
std::size_t QuotedLength(std::string_view text) {
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '"') return i + 1;
    const bool escaped = text[i] == '\\' && i + 1 < text.size();
    if (escaped) ++i;
    const bool allowed = IsVisible(text[i]) || (escaped && text[i] == ' ');
    if (!allowed) return 0;
  }
  return 0;
}

// What follows the local part and its at sign; empty when they are not valid.
std::string_view DomainOf(std::string_view rest) {
  for (;;) {
    const std::size_t word = rest.starts_with('"') ? QuotedLength(rest) : PlainLength(rest);
    rest.remove_prefix(word);
    // Words may be empty, all but the last.
    if (word > 0 && rest.starts_with('@')) return rest.substr(1);
    if (!rest.starts_with('.')) return {};
    rest.remove_prefix(1);
  }
}

bool IsDomain(std::string_view domain) {
  return std::ranges::all_of(domain, IsOrdinary) && Contains(domain, '.') &&
         !Contains(domain, "..") && !domain.starts_with('.') && !domain.ends_with('.');
}

}  // namespace
}  // namespace varnix::services

using namespace varnix;
using namespace varnix::services;

bool IsValidEmail(const char* address) { return IsDomain(DomainOf(platform::TextOf(address))); }
