/*
 * Checks setup texts for barred characters, translates bytes between the program's OEM table and
 * ANSI, and copies or converts strings for the host. Both tables are built at compile time, and
 * the ANSI to OEM one is the inverse of the other, so an edit to the OEM arrays changes both
 * directions. Translation works in place, byte for byte, and keeps a text's length.
 */
#include "varnix/text.h"

#include <array>
#include <cerrno>
#include <numeric>

#include "frame/host_buffer.h"
#include "platform/code_page.h"
#include "platform/host.h"

namespace varnix::frame {
namespace {

using ByteTable = std::array<unsigned char, 256>;

// Each pair holds the first and last barred byte, both included: 128 passes, 129 to 133 do not.
constexpr std::pair<int, int> kBarredRanges[] = {
    {0, 31},    {127, 127}, {129, 133}, {136, 144}, {152, 152}, {154, 159},
    {161, 161}, {167, 168}, {170, 170}, {172, 172}, {175, 175}, {178, 186},
    {208, 208}, {215, 216}, {222, 223}, {248, 248}, {254, 255}};

// The program's own OEM table, which is no system's code page. Stored texts depend on every entry.
// clang-format off
constexpr unsigned char kOemControls[32] = {
     32, 194, 192, 202, 200, 203, 206, 212, 219,  32,  10, 217,  32,  13,  32,  32,
     32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32};
constexpr unsigned char kOemUpperHalf[128] = {
    199, 252, 233, 226, 228, 224,  32, 231, 234, 235, 232, 239, 238, 236, 142,  32,
    201, 145, 146, 244, 246, 242, 251, 249, 255, 214, 220, 162, 156, 157, 158, 159,
    225, 237, 162, 250, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 171, 187,
    176, 177, 178, 124, 124, 124, 182, 183, 184, 185, 186, 187, 188, 189,  61,  45,
     45,  45,  45, 124,  45, 124, 124, 199, 200, 201, 202, 203, 204,  61, 206, 207,
    208, 209, 210, 211,  61, 213, 214,  32,  32,  45,  45, 219, 220, 221, 222, 223,
    224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239,
    240, 177, 242, 243, 244, 245, 247, 247, 186, 249, 250, 251, 252, 253, 254, 255};
// clang-format on

constexpr ByteTable Identity() {
  ByteTable table{};
  std::iota(table.begin(), table.end(), 0);
  return table;
}

// Entries 32 to 127 keep their own value, as neither array covers them.
constexpr ByteTable kOemToAnsi = [] {
  ByteTable table = Identity();
  std::ranges::copy(kOemControls, table.begin());
  std::ranges::copy(kOemUpperHalf, table.begin() + 128);
  return table;
}();

// Of several OEM values for one character the lowest wins, except that a space stays a space.
constexpr ByteTable kAnsiToOem = [] {
  ByteTable table = Identity();
  for (int oem = 255; oem >= 0; --oem) {
    // Counting down lets the lowest OEM value write last: 199 and 128 both stand for ANSI 199,
    // which ends up as 128. Without the test for a space, OEM 0 would claim it, and a translated
    // text would end at its first blank.
    if (kOemToAnsi[oem] != ' ') table[kOemToAnsi[oem]] = static_cast<unsigned char>(oem);
  }
  return table;
}();

unsigned char* Translate(unsigned char* text, const ByteTable& table) {
  for (unsigned char* c = text; c != nullptr && *c != '\0'; ++c) *c = table[*c];
  return text;
}

}  // namespace
}  // namespace varnix::frame

using namespace varnix;
using namespace varnix::frame;

bool IsValidSetupCharacter(unsigned char character) {
  return std::ranges::none_of(kBarredRanges, [&](const auto& range) {
    return character >= range.first && character <= range.second;
  });
}

bool IsValidSetupString(const char* text, unsigned length, bool mustEnd, bool lineEnd) {
  if (text == nullptr) return false;
  for (const char c : std::span(text, length)) {
    // The end is tested first because NUL, CR and LF are themselves barred characters.
    if (c == '\0' || (lineEnd && (c == '\r' || c == '\n'))) return true;
    if (!IsValidSetupCharacter(c)) return false;
  }
  // All `length` characters passed without an end in sight, which is also the outcome for a length
  // of 0.
  return !mustEnd;
}

unsigned char* vxTranslateOEM2ANSI(unsigned char* text) { return Translate(text, kOemToAnsi); }

unsigned char* vxTranslateANSI2OEM(unsigned char* text) { return Translate(text, kAnsiToOem); }

// Unlike the string version this does not stop at NUL: a 0 becomes a blank.
void vxTranslateCharOEM2ANSI(unsigned char* character) {
  if (character != nullptr) *character = kOemToAnsi[*character];
}

int vxstrncpy_s(char* destination, unsigned size, const char* source, unsigned count) {
  // A size of 0 must be refused before size - 1, which would wrap around. With size 8 and count
  // 20, at most 7 characters are copied.
  if (destination == nullptr || size == 0) return EINVAL;
  platform::CopyText(destination, platform::TextOf(source, std::min(count, size - 1)));
  return source != nullptr ? 0 : EINVAL;
}

char* pszExtractString(int id) {
  // One buffer serves all calls, so a caller must copy the text before asking for the next.
  static char text[1000];
  return FillBuffer(text, [&] { return platform::HostString(id); });
}

std::wstring string2wstring(const std::string& text) {
  return Guarded({}, [&] { return platform::AnsiToWide(text); });
}

std::string wstring2string(const std::wstring& text) {
  // The added NUL counts in size(), so the result is one longer than the converted text.
  return Guarded({}, [&] { return platform::WideToAnsi(text) + '\0'; });
}
