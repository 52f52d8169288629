#pragma once

// The setup store's files, made without the library's help.

#include <string>
#include <string_view>
#include <vector>

#include "testkit/installation.h"

namespace varnix::testkit {

inline constexpr std::string_view kInstallationKey = "73019";
inline constexpr std::string_view kMasterPassword = "open sesame";

/// Gives the installation that key, and a position table that reverses a password.
void InstallKeyMaterial(Installation& installation);

std::string DigestOf(std::string_view text, int size);
/// `bytes` under the digest of `keyText`, or back.
std::string Xor(std::string_view bytes, std::string_view keyText, int keySize = 493);
inline std::string XorDefault(std::string_view bytes) { return Xor(bytes, kInstallationKey, 397); }

/// A layer's first line, without its end.
std::string LayerTag(int year = 2025, char moduleLetter = 'I');
/// A layer as it is on disk, given what follows the tag line with LF for line ends.
std::string LayerText(std::string_view body = "", int year = 2025);
std::string EncryptedLayer(std::string_view text, int layerType,
                           std::string_view master = kMasterPassword);

struct StoredUser {
  std::string id, password, name = {};
  int accessBits = 0xFFFF;
};

/// Module 1's security file as it is once `users` have been added in turn, created at time 0 by the
/// first of them.
std::string SecurityFileOf(const std::vector<StoredUser>& users, bool passwordsRequired = true);

/// Installs the key material and a security file, and signs its user in to the layers.
void SignIn(Installation& installation);

}  // namespace varnix::testkit
