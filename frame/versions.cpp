/*
 * Reads the version files of the suite and its modules, and finds the newest installed year of a
 * module. A version request reads one fixed-size record, undoes its scrambling, verifies its check
 * sum and only then formats the number, edition and dates. The search for a year merely tests
 * whether files of the right name exist, without opening them. The last answer for each module is
 * kept between calls.
 */
#include "frame/versions.h"

#include <fmt/printf.h>

#include <array>
#include <numeric>

#include "frame/boundary.h"
#include "frame/error_log.h"
#include "frame/settings.h"
#include "platform/bytes.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/host.h"
#include "platform/text.h"
#include "varnix/versions.h"

namespace varnix::frame {
namespace {

constexpr int kSuite = 0;
constexpr int kVersionBase = 1000;
constexpr int kInvalidFile = 1;
constexpr int kScrambled = 7;
constexpr std::size_t kKeySize = 12;
constexpr std::size_t kLongestVersionText = 255;

// The host's patterns for the two dates of a T2 version.
constexpr unsigned kDatesPatternBefore2009 = 329;
constexpr unsigned kDatesPattern = 739;

#pragma pack(push, 1)
// The layout of the file itself, hence the packing and the fixed-width types. Moving a field
// breaks the reading of existing files, and the assertion below guards only the total size and the
// place of `edition`.
struct VersionBody {
  std::int32_t checkSum;
  char unused4[4];
  std::int16_t number;
  std::int16_t year;
  char unused12[2];
  char firstDate[6];
  char secondDate[60];
  char edition;
  char unused81[45];
};

// The first four bytes are never scrambled, since `scrambleKind` tells how to read the rest.
struct VersionFile {
  std::int16_t invalid;
  std::int16_t scrambleKind;
  VersionBody body;
};
#pragma pack(pop)
static_assert(sizeof(VersionFile) == 130 && offsetof(VersionBody, edition) == 80);

bool Unscramble(int kind, std::span<char> bytes) {
  // Any other kind means plain bytes, which count as a success.
  if (kind != kScrambled) return true;
  const auto key = NumbersSetting("VersionFileKey", kKeySize, {0, 255});
  if (!key) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Undoes stored = ~(plain + key), modulo 256. A stored 16 with key number 5 gives -17 - 5 =
    // -22, which is byte 234. The key repeats every 12 bytes, from the start of the span.
    bytes[i] = static_cast<char>(~bytes[i] - (*key)[i % kKeySize]);
  }
  return true;
}

std::int32_t CheckSum(const VersionBody& body) {
  const std::string_view summed = platform::BytesOf(body).substr(sizeof body.checkSum);
  // Bytes count as signed whatever the platform's char is, so 0xFF adds -1. The sum covers the 122
  // bytes after the check sum field.
  return std::accumulate(summed.begin(), summed.end(), 0,
                         [](int sum, char byte) { return sum + static_cast<std::int8_t>(byte); });
}

std::optional<VersionBody> ReadVersion(int kind, int year) {
  const std::string name =
      kind == kSuite ? "QRVVE" : VersionFileName(kind >= 1 && kind <= 3 ? kind : 4, year);
  const auto file = platform::File::Open(name, platform::Access::kRead);
  VersionFile stored{};
  if (!file || !file->ReadExactlyAt(0, platform::WritableBytesOf(stored)) ||
      stored.invalid == kInvalidFile ||
      !Unscramble(stored.scrambleKind, platform::WritableBytesOf(stored.body))) {
    return std::nullopt;
  }
  const VersionBody& body = stored.body;
  // The sum is over the unscrambled body, so Unscramble must run first. Only for kind 1 must the
  // year inside match the one asked for.
  if ((kind == 1 && body.year != year) || body.checkSum != CheckSum(body)) return std::nullopt;
  return body;
}

std::string VersionText(const VersionBody& body) {
  const char* suffix = body.edition == 'T' ? "/Test" : body.edition == 'B' ? "/Beta" : "";
  return DisplayedVersion(body.number) + suffix;
}

std::string DatesText(const VersionBody& body, int year) try {
  const std::string_view first = platform::FieldText(body.firstDate);
  const std::string_view second = platform::FieldText(body.secondDate);
  if (first.empty() || second.empty()) return {};
  return fmt::sprintf(platform::HostString(year < 2009 ? kDatesPatternBefore2009 : kDatesPattern),
                      first, second);
} catch (const fmt::format_error&) {
  return {};  // A slip in the host's pattern is no reason to deny the version.
}

int FindProgramYear(int year, int module) {
  int oldest = module == 1 ? 1996 : module == 2 ? 2000 : 2002;
  // Before 2000, T2 came out only twice.
  if (module == 2 && year < 2000) year = oldest = year <= 1997 ? 1997 : 1999;
  for (; year >= oldest; --year) {
    if (platform::Exists(VersionFileName(module, year))) return year;
  }
  return 0;
}

}  // namespace

std::string VersionFileName(int module, int year) {
  return fmt::format("VX{}WVE{:02}", module, year % 100);
}

std::string DisplayedVersion(int number) {
  return fmt::format("{:.2f}", (static_cast<double>(number) - kVersionBase) / 100);
}

}  // namespace varnix::frame

using namespace varnix;
using namespace varnix::frame;

std::int16_t GetVXVersion(int kind, int year, char* text, bool dates) {
  return Guarded(0, [&]() -> std::int16_t {
    const auto body = ReadVersion(kind, year);
    if (!body) return 0;
    if (text != nullptr) {
      const std::string shown =
          VersionText(*body) + (dates && kind == 2 ? DatesText(*body, year) : "");
      // The copy knows no buffer size: the caller must provide 256 bytes, for 255 characters and
      // the end. When the version cannot be read, `text` stays untouched.
      platform::CopyText(text, shown.substr(0, kLongestVersionText));
    }
    // For a stored 4911 the suite returns 3911, a module 4911.
    return static_cast<std::int16_t>(body->number - (kind == kSuite ? kVersionBase : 0));
  });
}

int UnScrambleVersion(int kind, unsigned char* plain, const unsigned char* scrambled, int length) {
  if (plain == nullptr || scrambled == nullptr || length < 0) return 1;
  return Guarded(1, [&] {
    // Working on a copy leaves `plain` untouched on failure and lets both pointers name the same
    // buffer.
    std::string bytes(scrambled, scrambled + length);
    if (!Unscramble(kind, bytes)) return 1;
    std::ranges::copy(bytes, plain);
    return 0;
  });
}

int GetProgramYear(int year, int module) {
  struct LastAnswer {
    int asked, found;
  };
  static std::array<LastAnswer, 4> lastAnswers{};

  return Guarded(0, [&] {
    // Logs the bad number and goes on with a default, so module 9 is answered as module 1. This
    // has to precede the use of `module` as an index.
    if (module < 1 || module > 4) Log("GetProgramYear Tx={}", std::exchange(module, 1));
    if (year < 1992 || year > 2050) Log("GetProgramYear Y={}", std::exchange(year, 1999));
    LastAnswer& last = lastAnswers[module - 1];
    // A result of 0 is not kept, so a version file installed later is found without a restart.
    if (last.asked != year || last.found == 0) last = {year, FindProgramYear(year, module)};
    return last.found;
  });
}
