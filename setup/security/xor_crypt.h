#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varnix::setup {

/// The size of a key that comes from a password.
inline constexpr std::size_t kTextKeySize = 493;

/// The cipher of the security file, the encrypted layers and the scrambler. It only keeps the
/// curious out, but stored files depend on it. It is its own inverse.
class XorCrypt {
 public:
  /// The key is the `Digest` of `keyText`.
  XorCrypt(std::string_view keyText, std::size_t keySize);

  void Apply(std::span<char> bytes) const;
  std::int32_t KeyCheck() const;

 private:
  std::string key_;
};

/// `size` bytes that depend on the first 99 characters of `text`.
std::string Digest(std::string_view text, std::size_t size);

/// The check value that goes with a key or a digest. Never 0.
std::int32_t CheckValueOf(std::string_view bytes);

/// The installation's key number, in decimal.
std::optional<std::string> InstallationKeyText();

}  // namespace varnix::setup
