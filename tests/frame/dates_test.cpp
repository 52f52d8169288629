/*
 * Checks date texts in English and French, the calculation memo, the rank of a year against today,
 * and year placeholders. The expected texts rest on a local time five hours behind UTC in winter,
 * so Midday starts from 17:00 UTC. FrozenClock fixes the present for functions that read the
 * clock.
 */
#include "varnix/dates.h"

#include "tests/support/library_test.h"
#include "varnix/startup.h"

namespace varnix::testkit {
namespace {

std::int32_t Midday(int year, unsigned month, unsigned day) {
  const std::chrono::sys_days date =
      std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day);
  return static_cast<std::int32_t>((date.time_since_epoch() + 17h) / 1s);
}

TEST(Dates, AreLocalAndInEitherLanguage) {
  char buffer[12];
  EXPECT_EQ(DateDDMMMYY(Midday(2026, 8, 3), 1), "03aoû26"_ansi);
  // Noon less 13 hours is 23:00 on 31 December locally, though already 04:00 on 1 January in UTC.
  EXPECT_STREQ(DateDDMMMYY(Midday(2001, 1, 1) - 13 * 3600, 0), "31Dec00");
  EXPECT_EQ(DateDDMMMYYYY(Midday(2026, 2, 5), buffer, 1), "05 fév 2026"_ansi);
  EXPECT_STREQ(DateDDMMMYYYY(-1, buffer, 0), "");
  EXPECT_EQ(DateDDMMMYYYY(0, nullptr, 0), nullptr);

  const FrozenClock clock(Midday(2026, 2, 3) + 3723);
  EXPECT_STREQ(szCurrentDateVX(), "02/03/26");
  EXPECT_STREQ(szCurrentTimeVX(), "13:02:03");
}

TEST(Dates, TheCalculationMemoIsFrenchOnlyForF) {
  const std::int32_t time = Midday(2026, 2, 3);
  g_cLanguage = 'X';
  // The version is the number less 1000, in hundredths: 4911 gives 39.11. The memo stops at 32
  // characters, so a longer version leaves less of the text.
  EXPECT_STREQ(AuditCalcedMemo(4911, time, "0123456789abcdef"), "Calc:03Feb26 v39.11 0123456789ab");
  EXPECT_STREQ(AuditCalcedMemo(14911, time, "0123456789ab"), "Calc:03Feb26 v139.11 0123456789a");
  g_cLanguage = 'F';
  // The sum, 3979238000, exceeds INT32_MAX and is passed as -315729296; the memo must still show
  // the same day.
  const auto from1900 = static_cast<std::int32_t>(time + 2209100000U);
  EXPECT_EQ(AuditCalcedMemo(1000, from1900, nullptr), "Calc:03fév26 v0.00 "_ansi);
}

TEST(Dates, AYearTurnsPriorWhenItsFilingSeasonEnds) {
  // For kind 3 the turning month depends on the year: 2024 is still current in April 2025, but
  // 2025 is already prior in April 2026.
  const struct {
    int kind, year, thisYear;
    unsigned month;
    int expected;
  } cases[] = {{1, 2023, 2025, 1, -1}, {1, 2026, 2025, 1, 2},  {2, 2026, 2025, 12, 1},
               {2, 2025, 2025, 12, 0}, {2, 2024, 2025, 6, 0},  {4, 2024, 2025, 7, -1},
               {4, 2023, 2025, 1, -1}, {3, 2024, 2025, 4, 0},  {3, 2024, 2025, 5, -1},
               {3, 2025, 2026, 3, 0},  {3, 2025, 2026, 4, -1}, {5, 2030, 2025, 1, 0}};
  for (const auto& c : cases) {
    const FrozenClock clock(Midday(c.thisYear, c.month, 15));
    EXPECT_EQ(GetPriorCurrentPlanning(c.kind, c.year), c.expected) << &c - cases;
  }
}

TEST(Dates, YearPlaceholdersAreReplacedInPlace) {
  const auto replaced = [](std::string text, int year = 2025) {
    ReplaceCurlyBracketYearVariable(text.data(), year);
    return std::string(text.c_str());
  };
  EXPECT_EQ(replaced("Tax {YEAR-1} and {Year}{year + 10}"), "Tax 2024 and 20252035");
  // An unsigned number is added and the rest ignored, so YEAR 1-2 means 2025 + 1.
  EXPECT_EQ(replaced("{YEAR 1-2} {YEAR-} {OTHER} {YEAR"), "2026 2025 {OTHER} {YEAR");
  // Seven digits do not fit into the six characters of {YEAR}, so the text stays.
  EXPECT_EQ(replaced("{YEAR}", 1234567), "{YEAR}");
}

}  // namespace
}  // namespace varnix::testkit
