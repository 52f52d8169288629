/*
 * Converts whole texts between Windows-1252, UTF-8, UTF-16 and wide text, one code point at a
 * time. UTF-8 is read with `TakeCodePoint` and written with `AppendUtf8`. Bad input does not stop
 * a conversion: a replacement character or '?' takes its place.
 */
#include "platform/code_page.h"

namespace varnix::platform {
namespace {

void AppendUtf8(std::string& utf8, char32_t value) {
  if (value < 0x80) return utf8.push_back(static_cast<char>(value));
  // Surrogates and values past the end of Unicode have no valid UTF-8 form.
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = kReplacementCharacter;

  constexpr char32_t kLeadMarks[] = {0, 0xC0, 0xE0, 0xF0};
  // The number of bytes after the lead. U+20AC has two: the lead is 0xE0 | 0x2 = 0xE2, then 0x82
  // and 0xAC follow with six bits each.
  int trail = value >= 0x10000 ? 3 : value >= 0x800 ? 2 : 1;
  utf8 += static_cast<char>(kLeadMarks[trail] | value >> (6 * trail));
  while (trail-- > 0) utf8 += static_cast<char>(0x80 | (value >> (6 * trail) & 0x3F));
}

}  // namespace

bool IsUtf8(std::string_view text) {
  const auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  while (true) {
    text = {std::ranges::find_if_not(text, isAscii), text.end()};
    if (text.empty()) return true;
    // Beyond ASCII, only a broken sequence is taken a byte at a time.
    const std::size_t before = text.size();
    TakeCodePoint(text);
    // A valid sequence here takes two bytes or more. Testing the length instead of the value lets
    // a genuine U+FFFD, three bytes long, pass.
    if (text.size() == before - 1) return false;
  }
}

std::u16string WideToUtf16(std::wstring_view wide) {
  constexpr wchar_t kFirstPair = 0x10000;
  std::u16string units;
  for (const wchar_t c : wide) {
    // U+1F600 less 0x10000 is 0xF600, whose upper bits give 0xD83D. The low ten bits are the same
    // with or without the subtraction, and give 0xDE00.
    if (c >= kFirstPair) units += static_cast<char16_t>(0xD800 | (c - kFirstPair) >> 10);
    units += static_cast<char16_t>(c >= kFirstPair ? 0xDC00 | (c & 0x3FF) : c);
  }
  return units;
}

std::wstring AnsiToWide(std::string_view ansi) {
  std::wstring wide;
  wide.reserve(ansi.size());
  for (const char c : ansi) wide += static_cast<wchar_t>(CodePointOf(c));
  return wide;
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string utf8;
  utf8.reserve(ansi.size());
  for (const char c : ansi) AppendUtf8(utf8, CodePointOf(c));
  return utf8;
}

std::wstring Utf8ToWide(std::string_view utf8) {
  std::wstring wide;
  wide.reserve(utf8.size());
  while (!utf8.empty()) wide += static_cast<wchar_t>(TakeCodePoint(utf8));
  return wide;
}

std::string WideToUtf8(std::wstring_view wide) {
  std::string utf8;
  utf8.reserve(wide.size());
  for (const wchar_t c : wide) AppendUtf8(utf8, static_cast<char32_t>(c));
  return utf8;
}

std::string WideToAnsi(std::wstring_view wide) {
  std::string ansi;
  ansi.reserve(wide.size());
  for (const wchar_t c : wide) ansi += AnsiOf(static_cast<char32_t>(c)).value_or('?');
  return ansi;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string ansi;
  ansi.reserve(utf8.size());
  while (!utf8.empty()) ansi += AnsiOf(TakeCodePoint(utf8)).value_or('?');
  return ansi;
}

}  // namespace varnix::platform
