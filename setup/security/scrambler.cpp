#include "setup/security/scrambler.h"

#include <limits>
#include <random>

#include "frame/settings.h"
#include "platform/clock.h"

namespace varnix::setup {
namespace {

constexpr std::int64_t kFieldSize = sizeof(PasswordField);

}  // namespace

std::optional<Scrambler> Scrambler::OfInstallation() {
  const auto keyText = InstallationKeyText();
  auto positions = frame::NumbersSetting(
      "ScramblePositions", kFieldSize, {std::numeric_limits<std::int32_t>::min(), kFieldSize - 1});
  if (!keyText || !positions) return std::nullopt;
  return Scrambler(*keyText, std::move(*positions));
}

Scrambler::Scrambler(std::string_view keyText, std::vector<std::int64_t> positions)
    : cipher_(keyText, kFieldSize), positions_(std::move(positions)) {}

PasswordField Scrambler::Scramble(std::string_view password) const {
  // A generator of its own, so that the host's sequence of random numbers is not disturbed.
  std::minstd_rand filler(static_cast<std::uint8_t>(platform::Now()));
  PasswordField scrambled{};
  for (std::size_t i = 0; i < scrambled.size(); ++i) {
    const std::int64_t position = positions_[i];
    if (position < 0 || position > std::ssize(password)) {
      scrambled[i] = static_cast<char>(filler());
    } else if (position < std::ssize(password)) {
      scrambled[i] = password[position];
    }
  }
  cipher_.Apply(scrambled);
  return scrambled;
}

PasswordField Scrambler::Unscramble(PasswordField scrambled) const {
  cipher_.Apply(scrambled);
  PasswordField clear{};
  for (std::size_t i = 0; i < scrambled.size(); ++i) {
    if (positions_[i] >= 0) clear[positions_[i]] = scrambled[i];
  }
  return clear;
}

}  // namespace varnix::setup
