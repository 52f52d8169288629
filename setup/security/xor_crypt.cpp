#include "setup/security/xor_crypt.h"

#include <limits>

#include "frame/settings.h"
#include "varnix/roveder.h"

namespace varnix::setup {

XorCrypt::XorCrypt(std::string_view keyText, std::size_t keySize)
    : key_(Digest(keyText, keySize)) {}

void XorCrypt::Apply(std::span<char> bytes) const {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>(bytes[i] ^ key_[i % key_.size()]);
  }
}

std::int32_t XorCrypt::KeyCheck() const { return CheckValueOf(key_); }

std::string Digest(std::string_view text, std::size_t size) {
  constexpr std::size_t kLongestKeyText = 99;
  const std::string terminated(text.substr(0, kLongestKeyText));
  std::string digest(size, '\0');
  GenHash(terminated.c_str(), static_cast<int>(terminated.size() + 1), digest.data(),
          static_cast<int>(size));
  return digest;
}

std::int32_t CheckValueOf(std::string_view bytes) {
  std::int32_t sum = 1;
  for (const char byte : bytes) sum += static_cast<std::int8_t>(byte);
  return sum != 0 ? sum : 1;
}

std::optional<std::string> InstallationKeyText() {
  const auto number = frame::NumberSetting(
      "InstallationKey",
      {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max()});
  if (!number) return std::nullopt;
  return std::to_string(*number);
}

}  // namespace varnix::setup
