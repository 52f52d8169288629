/*
 * Checks the error log and the lookup of switches in _morloconfig_.txt. A LogError call adds one
 * stamped line to a copy in the program folder and to another in the data folder. LookUp rewrites
 * the configuration file before it asks, which shows whether the file is read anew. Once a lookup
 * has found the file missing, later ones return nothing, so the order of calls matters.
 */
#include "varnix/diagnostics.h"

#include "tests/support/library_test.h"
#include "varnix/startup.h"

namespace varnix::testkit {
namespace {

class ErrorLog : public LibraryTest {
 protected:
  std::string LocalCopy() const { return ReadBytes(installation.program() / "log/VX#EVENT.TXT"); }
  std::string SharedCopy() const { return ReadBytes(installation.data() / "Log/VX#EVENT.TXT"); }

  FrozenClock clock{1770128100};  // 3 February 2026, 14:15 UTC
};

TEST_F(ErrorLog, StampsEachLineInBothCopies) {
  // The percent sign and braces must come out as typed, not be taken as formatting.
  LogError(-42, "100% {plain}", 9);
  installation.Start({.userId = "ABCD", .module = 4});
  installation.PokeSetup(984, Le16(7));
  // A message that brings its own tag gets no ~M= in front.
  LogError("~X=tagged", 9);
  // This second start must keep the user and version of the one before, as the third line shows.
  InitUtilityDLL(INVALID_HANDLE_VALUE, nullptr);
  LogError(nullptr);

  EXPECT_EQ(
      LocalCopy(),
      "~D=26/02/03-09:15 ~U=JB   ~Y=2025 ~V=4911 ~T=1 ~C=-42     ~F=C:\\Data\\ ~M=100% {plain}\r\n"
      "~D=26/02/03-09:15 ~U=ABCD ~Y=2025 ~V=7    ~T=5013 ~C=0       ~F=C:\\Data\\ ~X=tagged\r\n"
      "~D=26/02/03-09:15 ~U=ABCD ~Y=2025 ~V=7    ~T=5013 ~C=0       ~F=C:\\Data\\ ~M=\r\n");
  EXPECT_EQ(SharedCopy(), LocalCopy());
}

TEST_F(ErrorLog, CutsALongLineAndSkipsAMissingFolder) {
  fs::remove("log");
  LogError(std::string(1000, 'x').c_str());
  // The 499 bytes include the line break, so the cut falls on the message and not on the ending.
  EXPECT_EQ(SharedCopy().size(), 499U);
  EXPECT_TRUE(SharedCopy().ends_with("x\r\n"));
  EXPECT_FALSE(fs::exists("log"));
}

TEST_F(ErrorLog, PadsAnAccentedUserIdByItsBytes) {
  installation.Start({.userId = std::string("ÉÀ"_ansi)});
  LogError("");
  // Each accented letter is one ANSI byte, so two blanks fill the four-byte column and a third
  // separates it from the next.
  EXPECT_THAT(LocalCopy(), HasSubstr("~U=ÉÀ   ~Y="_ansi));
}

class Switches : public LibraryTest {
 protected:
  static std::optional<std::string> LookUp(const std::string& file, const char* key = "key") {
    WriteBytes("_morloconfig_.txt", file);
    // The old text shows that a failed lookup empties the buffer. Eight bytes also limit
    // 0123456789 to seven digits.
    char value[8] = "stale";
    const char* found = GetMorloInternalConfig(key, value, sizeof value);
    EXPECT_TRUE(found == value || (found == nullptr && value[0] == '\0'));
    return found != nullptr ? std::optional(value) : std::nullopt;
  }
};

TEST_F(Switches, LinesAreScannedByTheirOwnRules) {
  // Spaces around key and value are trimmed, but a tab before the equal sign spoils the match. An
  // empty value is passed over, so key=2 wins. After 499 characters the rest counts as a new line,
  // hence key=far is found. In the last case the value crosses byte 1024 and must arrive whole.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"  KEY  =  a b  ; comment\r\n", "a b"},
      {"key=\nkeyX=1\nkey=2\nkey=3", "2"},
      {"key= =a=b= ", "a=b"},
      {"key=0123456789", "0123456"},
      {"key\t=1", std::nullopt},
      {";key=1\nkey;=1\nkey", std::nullopt},
      {std::string(499, '#') + "key=far", "far"},
      {std::string(1018, '\n') + "key=uncut\n", "uncut"},
  };
  for (const auto& [file, value] : cases) EXPECT_EQ(LookUp(file), value) << file;
}

TEST_F(Switches, YesAndNoInBothLanguagesElseTheDefault) {
  const auto answer = [&](const char* word, bool fallback) {
    installation.SetSwitch("inilog", word);
    // The variable carries the default in and the answer out; an unknown word such as y leaves it
    // unchanged.
    const bool result = GetMorloInternalConfig("inilog", &fallback);
    EXPECT_EQ(result, fallback);
    return result;
  };
  for (const char* word : {"1", "TRUE", "Yes", "vrai", "Oui"}) EXPECT_TRUE(answer(word, false));
  for (const char* word : {"0", "false", "No", "FAUX", "NON"}) EXPECT_FALSE(answer(word, true));
  EXPECT_TRUE(answer("y", true));
  EXPECT_FALSE(answer("y", false));
}

TEST_F(Switches, AFileOnceFoundMissingIsNeverSoughtAgain) {
  EXPECT_EQ(LookUp("key=1"), "1");
  EXPECT_EQ(LookUp("key=1", nullptr), std::nullopt);
  EXPECT_EQ(LookUp("key=2"), "2");
  fs::remove("_morloconfig_.txt");
  bool on = false;
  // This lookup finds the file gone, which is remembered even after LookUp writes it again.
  GetMorloInternalConfig("key", &on);
  EXPECT_EQ(LookUp("key=3"), std::nullopt);
}

TEST_F(Switches, EvenAnUnusableFirstCallUsesUpTheFirstLook) {
  // A null buffer does not prevent the search for the file, so the one written afterwards is
  // ignored.
  EXPECT_EQ(GetMorloInternalConfig("key", nullptr, 8), nullptr);
  EXPECT_EQ(LookUp("key=1"), std::nullopt);
}

}  // namespace
}  // namespace varnix::testkit
