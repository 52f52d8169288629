#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "varnix/diagnostics.h"

namespace varnix::frame {

/// A file of "key = value" lines in the working directory. Safe on any thread.
class SwitchFile {
 public:
  /// A line of more than `longestLine` characters counts as several.
  constexpr SwitchFile(std::string_view name, std::size_t longestLine)
      : name_(name), longestLine_(longestLine) {}

  /// The two lookups that `GetMorloInternalConfig` describes.
  char* LookUp(const char* key, char* value, unsigned length) noexcept;
  bool LookUp(const char* key, bool* value) noexcept;

 private:
  enum class Presence { kUnknown, kPresent, kAbsent };

  std::optional<std::string> Find(std::string_view key);

  std::string_view name_;
  std::size_t longestLine_;
  // Most installations have no such file and must not pay for looking. So the first lookup looks,
  // and later ones only while the previous look found the file.
  std::atomic<Presence> presence_ = Presence::kUnknown;
};

/// The yes or no of a support switch, or `fallback` when it says neither.
inline bool IsSwitchOn(const char* key, bool fallback = false) {
  return GetMorloInternalConfig(key, &fallback);
}

}  // namespace varnix::frame
