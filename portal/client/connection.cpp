#include "portal/client/connection.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "frame/basic_state.h"
#include "frame/settings.h"
#include "frame/switches.h"
#include "platform/bytes.h"
#include "platform/code_page.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/path.h"
#include "platform/host.h"
#include "platform/text.h"
#include "setup/record.h"

namespace varnix::portal {
namespace {

constexpr std::int32_t kFirmNumberField = 5110;
constexpr std::int32_t kProductField = 5942;
constexpr std::int32_t kPasswordField = 19103;
constexpr std::int32_t kEmailField = 19153;
constexpr std::int32_t kProxyField = 19203;
constexpr std::size_t kTextWidth = 50;
constexpr int kFirstYearWithTwoProducts = 2018;

constexpr std::string_view kOverrideFile = "vxqsufc.txt";
constexpr const char* kDeveloperServers[] = {"OrbelIntegrationUrl", "OrbelDemoUrl", "OrbelTestUrl"};

// The values that the override file gives `key`, in their order.
std::vector<std::string> Overrides(std::string_view key, std::string_view folder, int module) {
  std::string path = std::string(folder).append(kOverrideFile);
  if (!platform::Exists(path)) path = frame::ModuleFolder(folder, module).append(kOverrideFile);
  if (path.size() >= platform::kMaxPath) return {};

  const std::string text = platform::FromDiskText(platform::ReadFile(path).value_or(""));
  std::vector<std::string> values;
  for (const std::string_view line : platform::Split(text, '\n')) {
    if (line.starts_with(key) && line != key) values.emplace_back(line.substr(key.size()));
  }
  return values;
}

std::optional<std::string> ReadServerOverride() {
  if (g_pHostData == nullptr) return std::nullopt;
  const auto servers = Overrides("Server=", platform::FieldText(g_pHostData->dataPath), g_nTxMode);
  return servers.empty() ? std::nullopt : std::optional(servers.front());
}

// The host stores each character as two hexadecimal digits, both lowered by the same offset.
std::string UnscramblePassword(std::string_view field) {
  if (field.size() < 2) return {};
  const auto offset = frame::NumberSetting("OrbelPasswordOffset", {-255, 255});
  std::string password;
  for (; offset && field.size() >= 2; field.remove_prefix(2)) {
    const char digits[] = {static_cast<char>(field[0] + *offset),
                           static_cast<char>(field[1] + *offset)};
    int code = 0;
    const char* end = std::from_chars(std::begin(digits), std::end(digits), code, 16).ptr;
    if (end != std::end(digits) || code < ' ' || code > '~') return {};
    password += static_cast<char>(code);
  }
  return password;
}

// What the setup record says. Every field is tried, so that each failure reaches the log.
std::optional<OrbelConnection> ReadPreferences() {
  char email[kTextWidth] = {};
  char password[kTextWidth] = {};
  char proxy[kTextWidth] = {};
  std::int32_t firmNumber = 0;
  bool read = setup::ReadField(kEmailField, email).has_value();
  read &= setup::ReadField(kPasswordField, password).has_value();
  read &= setup::ReadField(kFirmNumberField, platform::WritableBytesOf(firmNumber)).has_value();
  if (!IsDeveloperMode() || PortalProfileNumber("UseProxy", 1) == 1) {
    read &= setup::ReadField(kProxyField, proxy).has_value();
  }
  if (!read) return std::nullopt;

  return OrbelConnection{
      .userEmail = std::string(platform::FieldText(email)),
      .password = UnscramblePassword(platform::FieldText(password)),
      .proxyUrl = std::string(platform::FieldText(proxy)),
      .productCode = ProductCode(g_nCurrentYear < kFirstYearWithTwoProducts ||
                                 setup::ReadValue<std::uint8_t>(kProductField, 1) == 1),
      .firmId = firmNumber != 0 ? std::to_string(firmNumber) : ""};
}

}  // namespace

bool OrbelConnection::IsWellFormed() const {
  using platform::IsUtf8;
  return IsUtf8(userEmail) && IsUtf8(password) && IsUtf8(proxyUrl) && IsUtf8(firmId);
}

bool IsDeveloperMode() { return frame::IsSwitchOn("EnableOrbelDev"); }

bool UsesLocalPortal() { return frame::IsSwitchOn("UseOrbelLocal"); }

int PortalProfileNumber(std::string_view key, int fallback) {
  return platform::ProfileNumber("Orbel", key, fallback);
}

std::optional<OrbelConnection> LoadOrbelConnection() {
  auto portal = ReadPreferences();
  if (!portal) return OrbelConnection{};
  const auto server = GetOrbelServerUrl(PortalProfileNumber("DevServer", 0));
  if (!server || !portal->IsWellFormed()) return std::nullopt;
  portal->serverUrl = *server;
  return portal;
}

std::optional<std::string> GetOrbelServerUrl(int serverChoice) {
  if (UsesLocalPortal()) return frame::TextSetting("OrbelLocalUrl");
  if (IsDeveloperMode() && serverChoice >= 0 && serverChoice < std::ssize(kDeveloperServers)) {
    return frame::TextSetting(kDeveloperServers[serverChoice]);
  }
  auto server = ReadServerOverride();
  return server ? server : frame::TextSetting("OrbelProductionUrl");
}

void ApplyDevOverrides(OrbelConnection& portal, std::string_view folder, int module) {
  for (const std::string& url : Overrides("AltServer=", folder, module)) portal.serverUrl = url;
  for (const std::string& url : Overrides("AltProxy=", folder, module)) portal.proxyUrl = url;
}

}  // namespace varnix::portal
