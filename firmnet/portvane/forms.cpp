#include "firmnet/portvane/forms.h"

#include <fmt/format.h>

#include "platform/text.h"

namespace varnix::firmnet {
namespace {

// From Latin-1 to escaped UTF-8.
std::string PercentEncode(std::string_view text) {
  std::string encoded;
  for (const char c : text) {
    const unsigned byte = static_cast<unsigned char>(c);
    if (platform::IsLetter(c) || platform::IsDigit(c) || platform::Contains("-_.~", c)) {
      encoded += c;
    } else if (byte < 0x80) {
      encoded += fmt::format("%{:02x}", byte);
    } else {
      encoded += fmt::format("%{:02x}%{:02x}", 0xC0 | byte >> 6, 0x80 | (byte & 0x3F));
    }
  }
  return encoded;
}

using Field = std::pair<const char*, std::string_view>;

// Fields without a value are left out.
std::string Form(std::initializer_list<Field> fields) {
  std::string form;
  for (const auto& [key, value] : fields) {
    if (value.empty()) continue;
    form += fmt::format("{}{}={}", form.empty() ? "" : "&", key, PercentEncode(value));
  }
  return form;
}

}  // namespace

std::string BuildClientForm(const NewClientEntity& client) {
  if (client.Name.empty() || client.Guid.empty()) return {};
  return Form(
      {{"name", client.Name}, {"guid", client.Guid}, {"desktopclientid", client.DesktopClientId}});
}

std::string BuildGroupForm(const NewGroup& group) {
  if (group.Name.empty() || group.Description.empty()) return {};
  return Form({{"name", group.Name},
               {"description", group.Description},
               {"year", std::to_string(group.Year)},
               {"clientid", group.ClientId > 0 ? std::to_string(group.ClientId) : ""}});
}

std::string BuildUserForm(const NewPortvaneUser& user) {
  const bool preset = !user.SendRegistration;
  if (user.Email.empty() || (preset && (user.Login.empty() || user.Password.empty()))) return {};
  const char letter = user.LanguageLetter;
  return Form({{"email", user.Email},
               {"firstName", user.FirstName},
               {"lastName", user.LastName},
               {"sendRegistration", preset ? "false" : ""},
               {"login", preset ? user.Login : ""},
               {"password", preset ? user.Password : ""},
               {"language", letter == 'F'   ? "fr-CA"
                            : letter == 'E' ? "en-CA"
                                            : ""}});
}

}  // namespace varnix::firmnet
