/*
 * Checks identifier conversions, plan and form codes, setup text validation, character translation
 * and bounded copies. The number conversions share one table, in which a length counts the
 * terminator. Refusals are checked as closely as successes, because some clear the output and
 * others leave text in it.
 */
#include "tests/support/library_test.h"
#include "varnix/identifiers.h"
#include "varnix/text.h"

namespace varnix::testkit {
namespace {

TEST(Identifiers, GuidsAreRandomAndInStandardForm) {
  const std::string first = NewGuid();
  EXPECT_THAT(first, testing::MatchesRegex(
                         "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
  EXPECT_NE(first, NewGuid());
}

TEST(Identifiers, ConversionsFillTheirWholeOutput) {
  // 1048575 is 32^4 - 1 and fits in 5 bytes as ZZZZ, while 1048576 needs a fifth digit. "12 34" is
  // read up to the space, 1 * 32 + 2 = 34. A is no digit and B is 10, so 1B is 42. 4000000 is 4 *
  // 32^6 = 2^32, too large for 32 bits.
  const struct {
    bool (*convert)(const char*, char*, unsigned);
    const char* input;
    unsigned length;
    bool converted;
    const char* output;
  } cases[] = {
      {Base10ToBase32, "", 5, true, "0"},
      {Base10ToBase32, "32", 5, true, "10"},
      {Base10ToBase32, "1048575", 5, true, "ZZZZ"},
      {Base10ToBase32, "1048576", 5, false, ""},
      {Base10ToBase32, "12a", 5, false, ""},
      {Base10ToBase32, "4294967296", 9, false, ""},
      {Base10ToBase32, nullptr, 5, false, ""},
      {Base32ToBase10, "ZZZZ", 8, true, "1048575"},
      {Base32ToBase10, "ZZZZ", 7, false, ""},
      {Base32ToBase10, "12 34", 8, true, "34"},
      {Base32ToBase10, "zzzz", 8, false, ""},
      {Base32ToBase10, "1A", 8, false, ""},
      {Base32ToBase10, "4000000", 12, false, ""},
      {UserId_4char_to_6digit, "1B", 7, true, "42"},
      {UserId_4char_to_6digit, "tech", 7, true, "tech"},
      {UserId_4char_to_6digit, "*X", 7, true, "*X"},
      {UserId_4char_to_6digit, "FADM", 4, false, ""},
      {UserId_6digit_to_4char, "43", 5, true, "1C"},
      {UserId_6digit_to_4char, "ADM", 5, false, "ADM"},
      {UserId_6digit_to_4char, "ADM", 4, false, ""},
      {UserId_6digit_to_4char, "ADMIN", 9, false, ""},
  };
  for (const auto& c : cases) {
    // The extra # must survive, which shows that nothing is written past the length. The bytes
    // before it are compared to the end, not just up to the terminator.
    std::string output(c.length + 1, '#');
    EXPECT_EQ(c.convert(c.input, output.data(), c.length), c.converted) << &c - cases;
    EXPECT_EQ(output, Padded(c.output, c.length) + '#') << &c - cases;
  }
}

// Input and output are one buffer here, so the input must be read before it is overwritten.
TEST(Identifiers, AConversionInPlaceKeepsItsInputWhenItFails) {
  char number[8] = "1024";
  EXPECT_TRUE(Base10ToBase32(number, number, sizeof number));
  EXPECT_STREQ(number, "100");
  char special[8] = "ADM";
  EXPECT_FALSE(UserId_6digit_to_4char(special, special, sizeof special));
  EXPECT_STREQ(special, "ADM");
}

TEST(Identifiers, PlansAndForms) {
  EXPECT_EQ(PlanChar2Int('F'), 32);
  EXPECT_EQ(PlanChar2Int(' '), 0);
  EXPECT_EQ(PlanInt2Char(4), 'C');
  EXPECT_EQ(PlanInt2Char(3), ' ');
  // Single bits match consecutive numbers: 2^14 is 103 and 2^15 is 104. A number without a flag,
  // such as 7, gives 0.
  EXPECT_EQ(PlanFlags2Int(16384), 103);
  EXPECT_EQ(PlanInt2Flags(104), 32768);
  EXPECT_EQ(PlanInt2Flags(7), 0);
  EXPECT_TRUE(IsQuebecForm("K12"));
  EXPECT_FALSE(IsQuebecForm("q1") || IsQuebecForm("") || IsQuebecForm(nullptr));
}

TEST(SetupTexts, BarSeventySevenCharactersBeforeTheirEnd) {
  int barred = 0;
  for (int c = 0; c < 256; ++c) barred += !IsValidSetupCharacter(static_cast<unsigned char>(c));
  EXPECT_EQ(barred, 77);

  // Scanning ends at the terminator, so the tab behind it is not judged.
  EXPECT_TRUE(IsValidSetupString("é\0\t"_ansi.data(), 3, true, false));
  EXPECT_FALSE(IsValidSetupString("a\r\t", 4, true, false));
  // The last argument admits the carriage return and tab refused just above.
  EXPECT_TRUE(IsValidSetupString("a\r\t", 4, true, true));
  EXPECT_TRUE(IsValidSetupString("ab\t", 2, false, false));
  // The third argument demands a terminator within the length, and two letters in a length of 2
  // leave none.
  EXPECT_FALSE(IsValidSetupString("ab", 2, true, false));
}

TEST(OemTexts, TheWayBackTakesTheLowestValue) {
  unsigned char oem[] = {130, 138, 1, 134, 'a', 248, 0};
  EXPECT_THAT(std::span(vxTranslateOEM2ANSI(oem), 6), ElementsAre(233, 232, 194, 32, 'a', 186));
  // OEM 134 became 32 and 248 became 186 above, yet 32 and 186 come back as themselves, the lower
  // of the possible values.
  unsigned char ansi[] = {233, 32, 200, '-', 130, 186, 0};
  EXPECT_THAT(std::span(vxTranslateANSI2OEM(ansi), 6), ElementsAre(130, 32, 4, '-', 130, 186));
  vxTranslateCharOEM2ANSI(&oem[6]);
  EXPECT_EQ(oem[6], ' ');
}

TEST(Texts, CopiesAreBounded) {
  char text[4];
  // Cutting the text to three letters and a terminator counts as success; a null source empties
  // the buffer and returns EINVAL.
  EXPECT_EQ(vxstrncpy_s(text, 4, "abcdef", 9), 0);
  EXPECT_STREQ(text, "abc");
  EXPECT_EQ(vxstrncpy_s(text, 4, "xyz", 1), 0);
  EXPECT_STREQ(text, "x");
  EXPECT_EQ(vxstrncpy_s(text, 4, nullptr, 1), EINVAL);
  EXPECT_STREQ(text, "");

  StandInHost host;
  host.SetString(5, std::string(1200, 's'));
  EXPECT_EQ(pszExtractString(5), std::string(999, 's'));
  EXPECT_STREQ(pszExtractString(6), "");
}

TEST(Texts, TheNarrowFormCountsItsTerminator) {
  EXPECT_EQ(string2wstring("\x80\xE9"), L"€é");
  // The result is four bytes long with its terminator, and a character outside the ANSI set
  // becomes a question mark.
  EXPECT_EQ(wstring2string(L"€é日"), "\x80\xE9?\0"s);
}

}  // namespace
}  // namespace varnix::testkit
