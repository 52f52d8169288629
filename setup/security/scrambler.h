#pragma once

#include <array>
#include <vector>

#include "setup/security/xor_crypt.h"

namespace varnix::setup {

/// A password of up to 31 characters: scrambled, or clear with a NUL and then anything.
using PasswordField = std::array<char, 32>;

/// Shuffles a password's characters among random ones, and enciphers them.
class Scrambler {
 public:
  /// None when the installation lacks the key number or the position table.
  static std::optional<Scrambler> OfInstallation();

  PasswordField Scramble(std::string_view password) const;
  PasswordField Unscramble(PasswordField scrambled) const;

  const XorCrypt& cipher() const { return cipher_; }

 private:
  Scrambler(std::string_view keyText, std::vector<std::int64_t> positions);

  XorCrypt cipher_;
  // Where each scrambled byte comes from; negative for a filler.
  std::vector<std::int64_t> positions_;
};

}  // namespace varnix::setup
