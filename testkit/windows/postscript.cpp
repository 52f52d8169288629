/*
 * Recovers the texts of a printed PostScript file. `PrintedTexts` cuts the program at its page
 * comments and passes what stands between "<~" and "~>" to `DecodeText`, which undoes the ASCII85
 * and joins byte pairs into characters.
 */
#include "testkit/windows/postscript.h"

#include "platform/code_page.h"
#include "platform/text.h"

namespace varnix::testkit {
namespace {

std::string DecodeAscii85(std::string_view encoded) {
  std::string digits = platform::ReplaceAll(platform::ReplaceAll(encoded, "\n", ""), "z", "!!!!!");
  // Five digits make four bytes. A last group of two digits lacks three: it is filled up with "u",
  // the highest digit, and three of its four bytes are dropped again, which leaves one.
  const std::size_t missing = (5 - digits.size() % 5) % 5;
  digits.append(missing, 'u');

  std::string bytes;
  for (std::size_t group = 0; group < digits.size(); group += 5) {
    std::uint32_t value = 0;
    for (const char digit : digits.substr(group, 5)) value = value * 85 + (digit - '!');
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift);
  }
  return bytes.substr(0, bytes.size() - missing);
}

// Two bytes for each character, the high one first.
std::string DecodeText(std::string_view encoded) {
  const std::string bytes = DecodeAscii85(encoded);
  std::wstring text;
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    text += static_cast<wchar_t>((bytes[at] & 0xFF) << 8 | (bytes[at + 1] & 0xFF));
  }
  return platform::WideToUtf8(text);
}

}  // namespace

std::vector<std::vector<std::string>> PrintedTexts(const fs::path& file) {
  const std::string program = ReadBytes(file);
  std::vector<std::vector<std::string>> pages;
  for (std::size_t at = program.find("\n%%Page: "); at != std::string::npos;) {
    // On the last page `end` is `npos`, so the inner loop runs until no text is found.
    const std::size_t end = program.find("\n%%Page: ", at + 1);
    auto& texts = pages.emplace_back();
    while ((at = program.find(" <~", at)) < end) {
      at += 3;
      texts.push_back(DecodeText(program.substr(at, program.find("~>", at) - at)));
    }
    at = end;
  }
  return pages;
}

}  // namespace varnix::testkit
