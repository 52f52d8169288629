#include <numeric>

#include "testkit/builders/setup_files.h"
#include "tests/support/library_test.h"
#include "varnix/varnix.h"

namespace varnix::testkit {
namespace {

class Passwords : public LibraryTest {
 protected:
  Passwords() { InstallKeyMaterial(installation); }

  static int CheckValue(const std::string& bytes) {
    return std::accumulate(bytes.begin(), bytes.end(), 1,
                           [](int sum, signed char c) { return sum + c; });
  }

  char clear[32] = "tulip";
  char scrambled[32] = {};
  std::int32_t type = 0;
};

TEST_F(Passwords, AFieldIsShuffledByTheTableAndEnciphered) {
  std::int32_t keyCheck = 0;
  ScramblePasswordField(clear, scrambled, &type, true, &keyCheck);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(keyCheck, CheckValue(DigestOf(kInstallationKey, 32)));
  EXPECT_EQ(Xor({scrambled, 32}, kInstallationKey, 32).substr(26), "\0pilut"s);

  char back[32] = "untouched";
  for (const auto& [kind, expected] : {std::pair{1, "untouched"}, {2, "tulip"}}) {
    ScramblePasswordField(back, scrambled, &(type = kind), false);
    EXPECT_STREQ(back, expected);
  }
  char plain[32] = "as it is";
  ScramblePasswordField(back, plain, &(type = 0), false);
  EXPECT_STREQ(back, "as it is");
}

TEST_F(Passwords, TheSetupBlockHoldsTheFieldAndItsDigest) {
  const std::string longest(31, 'p');
  ASSERT_TRUE(WriteScrambledPassword((longest + "cut").c_str(), g_hSetupFile));
  const std::string digest = DigestOf(longest, 512);
  EXPECT_EQ(
      installation.PeekSetup(3460, 44),
      Le32(2) + Le32(32) + Xor('\0' + longest, kInstallationKey, 32) + Le32(CheckValue(digest)));
  EXPECT_EQ(installation.PeekSetup(5196, 520), Le32(1) + Le32(512) + digest);
  ASSERT_TRUE(ReadScrambledPassword(g_hSetupFile, clear));
  EXPECT_EQ(clear, longest);

  const std::string before = ReadBytes(installation.setupPath());
  installation.SetSetting("ScramblePositions", "[32]");
  EXPECT_FALSE(WriteScrambledPassword("other", g_hSetupFile));
  EXPECT_FALSE(ReadScrambledPassword(g_hSetupFile, clear));
  EXPECT_EQ(ReadBytes(installation.setupPath()), before);
}

TEST_F(Passwords, TheCurrentPasswordComesFromTheSecurityFile) {
  const std::vector<StoredUser> users = {{"AL", "rose"}, {"JB", "tulip"}};
  const struct {
    std::string file;
    const char* master;
    const char* password;
    std::optional<bool> required;
  } cases[] = {{SecurityFileOf(users), kMasterPassword.data(), "tulip", true},
               {SecurityFileOf(users, false), "unused", "tulip", false},
               {SecurityFileOf(users), "wrong", "", true},
               {"no header", kMasterPassword.data(), "", std::nullopt}};
  for (const auto& [file, master, password, required] : cases) {
    WriteBytes(installation.module() / "VX1SEC", file);
    ASSERT_TRUE(WriteScrambledPassword(master, g_hSetupFile));
    for (const bool before : {false, true}) {
      char buffer[12] = "stale";
      bool flag = before;
      EXPECT_STREQ(GetCurrentPassword(buffer, &flag), password);
      EXPECT_EQ(flag, required.value_or(before));
    }
  }
}

}  // namespace
}  // namespace varnix::testkit
