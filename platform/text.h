#pragma once

// Small operations on narrow text. None depends on the C locale; case is that of ASCII.

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "varnix/platform/api.h"

namespace varnix::platform {

inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
constexpr bool IsLetter(char c) { return ToUpper(c) != ToLower(c); }

VARNIX_API std::string ToUpper(std::string_view text);
VARNIX_API std::string ToLower(std::string_view text);

constexpr bool EqualsNoCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return ToUpper(x) == ToUpper(y); });
}

constexpr bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

constexpr bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return EqualsNoCase(text.substr(text.size() - std::min(suffix.size(), text.size())), suffix);
}

constexpr bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

constexpr bool Contains(std::string_view text, char c) {
  return text.find(c) != std::string_view::npos;
}

constexpr std::string_view TrimLeft(std::string_view text, std::string_view blanks = kWhiteSpace) {
  return text.substr(std::min(text.find_first_not_of(blanks), text.size()));
}

constexpr std::string_view TrimRight(std::string_view text, std::string_view blanks = kWhiteSpace) {
  return text.substr(0, text.find_last_not_of(blanks) + 1);
}

constexpr std::string_view Trim(std::string_view text, std::string_view blanks = kWhiteSpace) {
  return TrimLeft(TrimRight(text, blanks), blanks);
}

/// Takes the next line off `text`, with its LF. More than `longest` characters count as several.
constexpr std::string_view TakeLine(std::string_view& text, std::size_t longest) {
  std::string_view line = text.substr(0, longest);
  if (const std::size_t end = line.find('\n'); end != std::string_view::npos) {
    line = line.substr(0, end + 1);
  }
  text.remove_prefix(line.size());
  return line;
}

/// The pieces between the separators, empty ones included.
VARNIX_API std::vector<std::string_view> Split(std::string_view text, char separator);

VARNIX_API std::string ReplaceAll(std::string_view text, std::string_view from,
                                  std::string_view to);

/// The value of a text that is a decimal number and nothing else, when it fits.
template <class Integer>
std::optional<Integer> ParseNumber(std::string_view text) {
  Integer value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// The decimal number that `text` begins with, after white space and a sign; 0 without one, and
/// the nearest limit for one that does not fit.
VARNIX_API std::int32_t LeadingNumber(std::string_view text);

/// A host's text argument, where null means empty.
constexpr std::string_view TextOf(const char* text) { return text != nullptr ? text : ""; }

/// The same, looking at no more than `limit` characters: the text need not be terminated.
constexpr std::string_view TextOf(const char* text, std::size_t limit) {
  std::size_t size = 0;
  while (text != nullptr && size < limit && text[size] != '\0') ++size;
  return {text, size};
}

/// The text in a fixed-width field: up to its first NUL, or all of it.
constexpr std::string_view FieldText(std::span<const char> field) {
  return TextOf(field.data(), field.size());
}

/// Stores `text` in a fixed-width field, cut so that at least one NUL follows, and zeroes the rest.
VARNIX_API void SetFieldText(std::span<char> field, std::string_view text);

/// The same for a field whose text may fill it to the last byte. For both, the text may lie in the
/// field itself.
VARNIX_API void FillField(std::span<char> field, std::string_view text);

/// Stores `text` and one NUL in a host's buffer whose size is a matter of contract.
VARNIX_API void CopyText(char* buffer, std::string_view text);

/// What `printf` makes of a host's format and arguments; empty for a format that it rejects.
[[gnu::format(printf, 1, 0)]] VARNIX_API std::string FormatArguments(const char* format,
                                                                     std::va_list arguments);

/// Text as a text file stores it, with CR LF for every LF, and the way back.
inline std::string ToDiskText(std::string_view text) { return ReplaceAll(text, "\n", "\r\n"); }
inline std::string FromDiskText(std::string_view text) { return ReplaceAll(text, "\r\n", "\n"); }

}  // namespace varnix::platform
