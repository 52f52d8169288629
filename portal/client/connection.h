#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnix::portal {

/// How one call of an export reaches the portal. Like all texts in this folder, these are UTF-8.
struct OrbelConnection {
  std::string serverUrl;
  std::string userEmail;
  std::string password;
  std::string proxyUrl;
  std::string longToken;
  std::string productCode;
  std::string firmId;  ///< Empty when the firm has not set one.

  /// Whether the host's texts are UTF-8 indeed.
  bool IsWellFormed() const;
};

bool IsDeveloperMode();
bool UsesLocalPortal();

/// A number of the portal's section in the host's profile.
int PortalProfileNumber(std::string_view key, int fallback);

constexpr const char* ProductCode(bool isGlassowl) { return isGlassowl ? "GLASSOWL" : "MO_RLO"; }

/// The stored preferences; an empty record when they cannot be read. None when they cannot be used:
/// a text is not UTF-8, or the setting with the server's address is missing.
std::optional<OrbelConnection> LoadOrbelConnection();

/// The portal's base address. `serverChoice` counts in developer mode only.
std::optional<std::string> GetOrbelServerUrl(int serverChoice);

/// Takes the server and the proxy from the override file that belongs to `folder`, if it has them.
void ApplyDevOverrides(OrbelConnection& portal, std::string_view folder, int module);

}  // namespace varnix::portal
