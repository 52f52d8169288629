#include "varnix/dates.h"

#include <fmt/format.h>

#include "frame/basic_state.h"
#include "frame/boundary.h"
#include "frame/host_buffer.h"
#include "frame/versions.h"
#include "platform/clock.h"

namespace varnix::frame {
namespace {

constexpr Bilingual kMonths = {"JanFebMarAprMayJunJulAugSepOctNovDec",
                               "janfévmaravrmaijunjulaoûsepoctnovdéc"_ansi};
constexpr int kFrench = 1;

// Some hosts count their seconds from 1900.
constexpr std::uint32_t kSecondsFrom1900 = 2209100000;

std::string_view MonthName(int month, bool french) {
  return (french ? kMonths.french : kMonths.english).substr((month - 1) * 3, 3);
}

std::string ShortDate(std::int64_t time, bool french) {
  const auto date = platform::ToLocalTime(time);
  if (!date) return {};
  return fmt::format("{:02}{}{:02}", date->day, MonthName(date->month, french), date->year % 100);
}

std::string LongDate(std::int64_t time, bool french) {
  const auto date = platform::ToLocalTime(time);
  if (!date) return {};
  return fmt::format("{:02} {} {:04}", date->day, MonthName(date->month, french), date->year);
}

// The month up to which last year's returns still count as current.
int LastFilingMonth(int module, int year) {
  if (module != 3) return 6;
  return year == 2024 ? 4 : 3;
}

std::int64_t YearOffset(std::string_view placeholder) {
  const std::size_t digit = placeholder.find_first_of("0123456789");
  if (digit == std::string_view::npos) return 0;
  const std::int64_t size = platform::LeadingNumber(placeholder.substr(digit));
  return platform::Contains(placeholder.substr(0, digit), '-') ? -size : size;
}

std::string ReplaceYears(std::string_view text, int year) {
  std::string result;
  while (!text.empty()) {
    const bool opens = platform::StartsWithNoCase(text, "{YEAR");
    const std::string_view placeholder = text.substr(0, opens ? text.find('}') + 1 : 0);
    const std::string number = std::to_string(year + YearOffset(placeholder));
    const bool replaced = number.size() <= placeholder.size();
    result += replaced ? number : text.substr(0, 1);
    text.remove_prefix(replaced ? placeholder.size() : 1);
  }
  return result;
}

}  // namespace
}  // namespace varnix::frame

using namespace varnix;
using namespace varnix::frame;

char* DateDDMMMYY(std::int32_t time, int language) {
  static char date[8];
  return FillBuffer(date, [&] { return ShortDate(time, language == kFrench); });
}

char* DateDDMMMYYYY(std::int32_t time, char* buffer, int language) {
  return FillBuffer(HostBuffer(buffer, 12), [&] { return LongDate(time, language == kFrench); });
}

char* szCurrentDateVX() {
  static char date[9];
  return FillBuffer(date, [now = platform::LocalNow()] {
    return fmt::format("{:02}/{:02}/{:02}", now.month, now.day, now.year % 100);
  });
}

char* szCurrentTimeVX() {
  static char time[9];
  return FillBuffer(time, [now = platform::LocalNow()] {
    return fmt::format("{:02}:{:02}:{:02}", now.hour, now.minute, now.second);
  });
}

char* AuditCalcedMemo(int version, std::int32_t time, const char* text) {
  static char memo[33];
  return FillBuffer(memo, [&] {
    const auto count = static_cast<std::uint32_t>(time);
    const std::int64_t seconds = count > kSecondsFrom1900 ? count - kSecondsFrom1900 : count;
    return fmt::format("Calc:{} v{} {}", ShortDate(seconds, UserReadsFrench(Otherwise::kEnglish)),
                       DisplayedVersion(version), platform::TextOf(text, 12));
  });
}

int GetPriorCurrentPlanning(int kind, int year) {
  const platform::LocalTime today = platform::LocalNow();
  const std::int64_t ahead = std::int64_t{year} - today.year;
  if (kind == 1) return static_cast<int>(ahead + 1);
  if (kind < 2 || kind > 4) return 0;
  if (ahead > 0) return 1;
  return ahead < -1 || (ahead == -1 && today.month > LastFilingMonth(kind, year)) ? -1 : 0;
}

void ReplaceCurlyBracketYearVariable(char* text, int year) {
  if (text == nullptr) return;
  Guarded([&] { platform::CopyText(text, ReplaceYears(text, year)); });
}
