#include "platform/text.h"
#include "testkit/builders/setup_files.h"
#include "tests/support/library_test.h"
#include "varnix/varnix.h"

namespace varnix::testkit {
namespace {

const char* const kMaster = kMasterPassword.data();

void Fill(cSecFile& file, const StoredUser& user) {
  file.SetUserDefault();
  for (auto* part : {&file.currentUser.signIn, &file.currentUser.profile.credentials}) {
    platform::SetFieldText(part->userId, user.id);
    platform::SetFieldText(part->password, user.password);
  }
  platform::SetFieldText(file.currentUser.profile.name, user.name);
  file.currentUser.profile.accessBits = static_cast<std::uint16_t>(user.accessBits);
}

bool Add(cSecFile& file, const StoredUser& user) {
  Fill(file, user);
  return file.AddUpdateWriteCurUser();
}

int SignInAfresh(const std::string& id, const char* password) {
  cSecFile file;
  file.Init("C:\\Data\\T1\\VX1SEC");
  return file.LoadUserRecord(id.c_str(), password, cSecFile::kByUserPassword);
}

class SecurityFile : public LibraryTest {
 protected:
  SecurityFile() {
    InstallKeyMaterial(installation);
    WriteBytes(path, SecurityFileOf(users));
    file.Init("C:\\Data", 1, 0);
  }

  const std::vector<StoredUser> users = {
      {"JB", "tulip", "Jo Bell"}, {"AL", "rose", "Al Roy", 5}, {"MT", "iris", "Mia Tan", 1}};
  const fs::path path = installation.module() / "VX1SEC";
  cSecFile file;
};

TEST_F(SecurityFile, IsWrittenByteForByte) {
  const FrozenClock clock(0);
  for (const bool required : {true, false}) {
    ASSERT_TRUE(file.CreateNewFile(g_szDataPath, 1, 0, kMaster, "JB", "", nullptr, required));
    EXPECT_EQ(ReadBytes(path), SecurityFileOf({{"JB", ""}}, required));
    for (const StoredUser& user : users) ASSERT_TRUE(Add(file, user));
    EXPECT_EQ(ReadBytes(path), SecurityFileOf(users, required));
  }
  EXPECT_EQ(file.header.indexOffset, 2200);

  const auto create = [&] {
    return file.CreateNewFile(g_szDataPath, 4, 0x01020304, kMaster, "JB", "first", "123456789", 1);
  };
  EXPECT_FALSE(create()) << "no folder";
  fs::create_directory(installation.data() / "T5013");
  ASSERT_TRUE(create());
  const std::string bytes = ReadBytes(installation.data() / "T5013/VX5013SEC");
  EXPECT_EQ(bytes.substr(0, 12), "VX5013SEC\0\2\1"s);
  EXPECT_EQ(XorDefault(bytes.substr(12)).substr(88, 62), Padded("first", 52) + "12345678JB");
}

TEST_F(SecurityFile, LoadsAUserOrLeavesNothingOfAnyone) {
  const struct {
    const char *id, *password;
    int mode, code;
  } cases[] = {{"AL", "rose", 0, 0}, {"AL", kMaster, 1, 0},  {"AL", "Rose", 0, 4},
               {"al", "rose", 0, 4}, {"AL", "wrong", 1, -1}, {"AL", nullptr, 0, 3},
               {"XX", "rose", 0, 2}};
  for (const auto& row : cases) {
    SCOPED_TRACE(&row - cases);
    ASSERT_EQ(file.LoadUserRecord("JB", "tulip", 0), 0);
    EXPECT_EQ(file.LoadUserRecord(row.id, row.password, row.mode), row.code);
    EXPECT_STREQ(file.loadedUserId, row.code == 0 ? "AL" : nullptr);
    EXPECT_STREQ(file.currentUser.signIn.password, row.code == 0 ? "rose" : "");
    EXPECT_STREQ(file.currentUser.profile.name, row.code == 0 ? "Al Roy" : "");
    char master[32];
    file.GetMasterPW(master);
    EXPECT_STREQ(master, kMaster);
  }
}

TEST_F(SecurityFile, AnswersFromItsIndex) {
  char name[31];
  EXPECT_EQ(file.GetUserNameFromIndex("mt", name), 7);
  EXPECT_STREQ(name, "Mia Tan");
  EXPECT_EQ(file.GetUserNameFromIndex("XX", name), 0);
  EXPECT_TRUE(file.IsConsistentAccess("AL"));
  EXPECT_FALSE(file.IsConsistentAccess("JB"));
  EXPECT_FALSE(file.CheckMasterPWIsOK("wrong"));
  EXPECT_TRUE(file.CheckMasterPWIsOK(kMaster));
}

TEST_F(SecurityFile, PasswordsCanBeSwitchedOffAndOn) {
  ASSERT_TRUE(file.ChangeToPWNotNeeded(kMaster));
  EXPECT_EQ(ReadBytes(path), SecurityFileOf(users, false));
  EXPECT_EQ(SignInAfresh("AL", ""), 0);
  EXPECT_TRUE(file.IsConsistentAccess("JB"));

  cSecFile other;
  other.Init(g_szDataPath, 1, 0);
  ASSERT_TRUE(other.ChangeToPWNeeded(kMaster));
  ASSERT_TRUE(file.WriteFileHead()) << "and does not put the master password back";
  EXPECT_EQ(ReadBytes(path), SecurityFileOf(users, true));
  EXPECT_EQ(file.GetNeedForPW(), 1);
}

TEST_F(SecurityFile, TheLastUserMovesIntoADeletedOnesPlace) {
  EXPECT_TRUE(file.DeleteUser("XX"));
  ASSERT_TRUE(file.DeleteUser("jb"));
  EXPECT_EQ(file.GetUserIndex("MT"), 0);
  EXPECT_EQ(SignInAfresh("JB", "tulip"), 2);
  EXPECT_EQ(SignInAfresh("MT", "iris") | SignInAfresh("AL", "rose"), 0);
  ASSERT_TRUE(file.DeleteUser("AL") && file.DeleteUser("MT"));
  EXPECT_EQ(SignInAfresh("MT", "iris"), 2);
}

TEST_F(SecurityFile, SingleStepsEachLeaveItReadableAndRefuseAStaleIndex) {
  int code = -1;
  ASSERT_TRUE(file.OpenFile(false) && file.ReadCurUser(0, "JB", "tulip", code, 0));
  cSecFile stale;
  stale.Init(g_szDataPath, 1, 0);
  ASSERT_TRUE(stale.ReadFileHead() && stale.ReadIndex());

  auto more = users;
  Fill(file, more.emplace_back(StoredUser{"NEW", "lily"}));
  EXPECT_FALSE(file.SaveUserIndex(3));
  ASSERT_TRUE(file.ChangeIndexSize(4) && file.SaveUserIndex(3) && file.WriteCurUser(3, "", ""));
  EXPECT_EQ(ReadBytes(path), SecurityFileOf(more));
  EXPECT_TRUE(file.WriteIndex() && file.WriteFileHead() && stale.WriteFileHead());
  EXPECT_FALSE(stale.WriteIndex());
  EXPECT_FALSE(file.CreateIndex(4) && file.WriteIndex());
  EXPECT_EQ(ReadBytes(path), SecurityFileOf(more));
}

TEST_F(SecurityFile, ADamagedFileIsNeitherReadNorWritten) {
  const std::string sound = SecurityFileOf(users);
  const auto withField = [&](std::size_t offset, int value) {
    const std::string header = XorDefault(sound.substr(12, 424)).replace(offset, 4, Le32(value));
    return std::string(sound).replace(12, 424, XorDefault(header));
  };
  for (const std::string& bytes :
       {""s, sound.substr(0, 435), sound.substr(0, sound.size() - 1), withField(220, INT_MAX),
        withField(220, -1), withField(196, -48), withField(196, INT_MAX)}) {
    WriteBytes(path, bytes);
    EXPECT_EQ(file.LoadUserRecord("JB", "tulip", 0), -1);
    EXPECT_EQ(file.GetNeedForPW(), -1);
    EXPECT_FALSE(file.ChangeToPWNeeded(kMaster) || file.ChangeToPWNotNeeded(kMaster) ||
                 file.WriteFileHead() || file.DeleteUser("JB") || Add(file, {"NEW", "lily"}));
    EXPECT_EQ(ReadBytes(path), bytes);
  }
}

TEST_F(SecurityFile, AFailedWriteIsReportedAndChangesNothing) {
  ASSERT_EQ(file.LoadUserRecord("JB", "tulip", 0), 0);
  for (const Calls call : {kWrites, kSyncs, kRenames}) {
    const ScopedFault fault({.calls = call, .path = "/T1/", .times = kAlways});
    EXPECT_FALSE(Add(file, {"NEW", "lily"}) || file.DeleteUser("AL") ||
                 file.ChangeToPWNotNeeded(kMaster) ||
                 cSecFile().CreateNewFile(g_szDataPath, 1, 0, "x", "X", "", "", 1));
    EXPECT_EQ(ReadBytes(path), SecurityFileOf(users));
    EXPECT_FALSE(file.UserRecordExists("NEW"));
    EXPECT_EQ(file.GetNeedForPW(), 1);
  }
  const SkippedSleeps sleeps;
  const ScopedFault busy({.calls = kOpens, .path = "VX1SEC", .times = kAlways});
  EXPECT_FALSE(file.OpenFile(false));
  EXPECT_EQ(sleeps.total(), 5s);
}

TEST_F(SecurityFile, UsersAddedAtOnceAllStay) {
  ASSERT_EQ(file.LoadUserRecord("JB", "tulip", 0), 0);
  const auto id = [](int i) { return "U" + std::to_string(i); };
  EXPECT_THAT(RunInProcesses(8, [&](int i) { return Add(file, {id(i), "lily"}) ? 0 : 1; }),
              testing::Each(0));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(SignInAfresh(id(i), "lily"), 0);
}

}  // namespace
}  // namespace varnix::testkit
