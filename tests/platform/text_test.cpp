#include "platform/text.h"

#include "tests/support/library_test.h"

namespace varnix::testkit {
namespace {

using namespace platform;

static_assert("é€œ"_ansi == "\xE9\x80\x9C");

TEST(CodePage, EveryByteSurvivesTheWayThroughUtf8) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
  EXPECT_EQ(AnsiToUtf8("\x80\xE9"), "€é");
  EXPECT_EQ(WideToUtf8(L"\U0001F600"), "\xF0\x9F\x98\x80");
}

TEST(CodePage, BrokenUtf8CostsOnlyItsOwnBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\xC3", "a?"},         {"\xC3z", "?z"},         {"\x80z", "?z"},
      {"\xC0\xAFz", "??z"},    {"\xED\xA0\x80", "???"}, {"\xF4\x90\x80\x80", "????"},
      {"\xE6\x97\xA5z", "?z"},
  };
  for (const auto& [utf8, ansi] : cases) EXPECT_EQ(Utf8ToAnsi(utf8), ansi);
}

TEST(Text, LeadingNumber) {
  const std::pair<const char*, int> cases[] = {
      {" \t+0012x3", 12},
      {"-7", -7},
      {"+-7", 0},
      {"x1", 0},
      {"", 0},
      {"99999999999", INT32_MAX},
      {"-99999999999", INT32_MIN},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(LeadingNumber(text), number) << text;
}

}  // namespace
}  // namespace varnix::testkit
