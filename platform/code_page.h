#pragma once

// Narrow text is Windows-1252 ("ANSI") everywhere in the library, wide text is code points.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "varnix/platform/api.h"

namespace varnix::platform {

/// Stands for each byte of a broken UTF-8 sequence.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// What the bytes 0x80 to 0x9F mean; every other byte is its own code point.
inline constexpr std::array<char16_t, 32> kAnsiExtras = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t CodePointOf(char ansi) {
  const auto byte = static_cast<unsigned char>(ansi);
  return byte >= 0x80 && byte < 0xA0 ? kAnsiExtras[byte - 0x80] : byte;
}

constexpr std::optional<char> AnsiOf(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<char>(codePoint);
  }
  const auto* extra = std::ranges::find(kAnsiExtras, codePoint);
  if (extra == kAnsiExtras.end()) return std::nullopt;
  return static_cast<char>(0x80 + (extra - kAnsiExtras.begin()));
}

/// Takes the first character off `utf8`, which must not be empty.
constexpr char32_t TakeCodePoint(std::string_view& utf8) {
  const auto lead = static_cast<unsigned char>(utf8.front());
  utf8.remove_prefix(1);
  if (lead < 0x80) return lead;

  const std::size_t trail = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  if (lead < 0xC0 || lead > 0xF4 || utf8.size() < trail) return kReplacementCharacter;
  char32_t value = lead & (0x3FU >> trail);
  for (const char byte : utf8.substr(0, trail)) {
    if ((byte & 0xC0) != 0x80) return kReplacementCharacter;
    value = value << 6 | (byte & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value < kSmallest[trail] || value > 0x10FFFF || surrogate) return kReplacementCharacter;
  utf8.remove_prefix(trail);
  return value;
}

/// Whether `text` holds no broken sequence.
VARNIX_API bool IsUtf8(std::string_view text);

/// For the orders and escapes that are defined on UTF-16 code units.
VARNIX_API std::u16string WideToUtf16(std::wstring_view wide);

VARNIX_API std::wstring AnsiToWide(std::string_view ansi);
VARNIX_API std::string AnsiToUtf8(std::string_view ansi);
VARNIX_API std::wstring Utf8ToWide(std::string_view utf8);
VARNIX_API std::string WideToUtf8(std::wstring_view wide);

/// What the code page cannot hold becomes '?'.
VARNIX_API std::string WideToAnsi(std::wstring_view wide);
VARNIX_API std::string Utf8ToAnsi(std::string_view utf8);

/// A source literal, converted by the compiler. One that the code page cannot hold is an error.
template <std::size_t N>
struct AnsiLiteral {
  consteval AnsiLiteral(const char (&source)[N]) {
    for (std::string_view utf8(source, N - 1); !utf8.empty();) {
      text[size++] = AnsiOf(TakeCodePoint(utf8)).value();
    }
  }
  char text[N] = {};
  std::size_t size = 0;
};

}  // namespace varnix::platform

namespace varnix {
inline namespace literals {

/// `"février"_ansi` is that text in Windows-1252, terminated and with static lifetime.
template <platform::AnsiLiteral kLiteral>
constexpr std::string_view operator""_ansi() {
  return {kLiteral.text, kLiteral.size};
}

}  // namespace literals
}  // namespace varnix
