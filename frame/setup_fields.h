#pragma once

// The fields of the setup record that the basic state comes from. Every other field is named by the
// code that uses it.

#include <cstdint>

namespace varnix::frame::setup_field {

inline constexpr std::int32_t kTaxModule = 776;
inline constexpr std::int32_t kUserId = 980;
inline constexpr std::int32_t kVersion = 984;
inline constexpr std::int32_t kSecurityBits = 986;
inline constexpr std::int32_t kFlagD = 993;
inline constexpr std::int32_t kReservedWord = 1012;
inline constexpr std::int32_t kLatestYear = 1056;
inline constexpr std::int32_t kLanguage = 1062;
inline constexpr std::int32_t kCurrentYear = 2130;
inline constexpr std::int32_t kDataPath = 5042;

inline constexpr std::size_t kUserIdWidth = 4;
inline constexpr std::size_t kDataPathWidth = 64;

}  // namespace varnix::frame::setup_field
