#include "platform/files/file.h"

#include <sys/stat.h>

#include "platform/files/file_replacement.h"
#include "platform/files/file_system.h"
#include "platform/files/lock_file.h"
#include "tests/support/library_test.h"

namespace varnix::testkit {
namespace {

using namespace platform;
using Files = LibraryTest;

Result<File> OpenForWriting(Creation creation = Creation::kOpenOrCreate) {
  return File::Open("shared", Access::kReadWrite, creation);
}

TEST_F(Files, BarringWritersHoldsBothWaysAndProtectsTheContents) {
  WriteBytes("shared", "contents");
  const auto bar = [] {
    return File::Open("shared", Access::kRead, Creation::kOpenExisting, Sharing::kReadOnly);
  };
  {
    const auto reader = bar();
    EXPECT_TRUE(bar());
    EXPECT_EQ(OpenForWriting(Creation::kCreateOrTruncate).error(), Error::kSharingViolation);
    EXPECT_EQ(*ReadFile("shared"), "contents");
  }
  const auto writer = OpenForWriting();
  EXPECT_TRUE(OpenForWriting());
  EXPECT_EQ(bar().error(), Error::kSharingViolation);
}

TEST_F(Files, ALockOutlivesOtherClosesAndEndsWithItsOwner) {
  auto holder = OpenForWriting();
  ASSERT_TRUE(holder->TryLock({0, 20}));
  EXPECT_EQ(OpenForWriting()->TryLock({19, 1}).error(), Error::kLockViolation);
  EXPECT_EQ(
      RunInProcess([] { return static_cast<int>(OpenForWriting()->TryLock({0, 1}).error()); }), 33);
  EXPECT_TRUE(OpenForWriting()->TryLock({20, 1}));
  ASSERT_TRUE(holder->Close());
  EXPECT_TRUE(OpenForWriting()->TryLock({0, 20}));
}

TEST_F(Files, ALockFileSerialisesProcesses) {
  WriteBytes("counter", "");
  const auto codes = RunInProcesses(8, [](int) {
    for (int i = 0; i < 10; ++i) {
      const auto turn = LockFile::AcquireFor("counter");
      if (!turn || !WriteFile("counter", *ReadFile("counter") + '.')) return 1;
    }
    return 0;
  });
  EXPECT_THAT(codes, testing::Each(0));
  EXPECT_EQ(ReadBytes("counter").size(), 80U);
}

TEST_F(Files, ReplacingKeepsPermissionsLinksAndTheStoredName) {
  WriteBytes("folder/Real.ini", "old");
  fs::permissions("folder/Real.ini", fs::perms(0664));
  fs::create_symlink("Real.ini", "folder/link.ini");
  const auto before = File::Open("folder\\real.ini", Access::kRead);

  ASSERT_TRUE(WriteFile("FOLDER\\LINK.INI", "new"));
  EXPECT_EQ(ReadBytes("folder/Real.ini"), "new");
  EXPECT_EQ(fs::status("folder/Real.ini").permissions(), fs::perms(0664));
  EXPECT_THAT(NamesIn("folder"), ElementsAre("Real.ini", "link.ini"));
  EXPECT_FALSE(before->IsAt("folder\\real.ini"));
}

TEST_F(Files, AFailedReplacementLeavesOnlyTheFormerFile) {
  WriteBytes("folder/target", "old");
  for (const unsigned calls : {kWrites, kSyncs, kRenames}) {
    const ScopedFault fault({.calls = calls, .error = ENOSPC});
    EXPECT_EQ(WriteFile("folder\\target", "new").error(), Error::kDiskFull);
    EXPECT_EQ(ReadBytes("folder/target"), "old");
    EXPECT_THAT(NamesIn("folder"), ElementsAre("target"));
  }
  EXPECT_EQ(WriteFile("folder", "new").error(), Error::kAccessDenied);
}

TEST_F(Files, ExclusiveCreationLosesToARivalThatCameLate) {
  // The second round is a file system without an exclusive rename.
  for (const Effect effect : {Effect::kNone, Effect::kFail}) {
    fs::remove_all("folder");
    fs::create_directory("folder");
    const ScopedFault rival({.calls = kRenames, .effect = effect, .error = EINVAL, .before = [] {
                               WriteBytes("folder/target", "theirs");
                             }});
    EXPECT_EQ(WriteFile("folder\\target", "mine", IfExists::kFail).error(), Error::kFileExists);
    EXPECT_EQ(ReadBytes("folder/target"), "theirs");
    EXPECT_THAT(NamesIn("folder"), ElementsAre("target"));
  }
}

TEST_F(Files, ShortTransfersAreContinued) {
  const std::string contents = std::string(70'000, 'a') + std::string(70'000, 'b');
  WriteBytes("source", contents);
  const ScopedFault fault({.calls = kReads | kWrites, .times = kAlways, .effect = Effect::kShort});
  ASSERT_TRUE(CopyFile("source", "copy"));
  EXPECT_EQ(*ReadFile("copy"), contents);
}

TEST_F(Files, WhatIsNoFileNeitherHangsNorPasses) {
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  EXPECT_EQ(ReadFile("pipe").value_or(""), "");
  EXPECT_EQ(ReadFile("log").error(), Error::kAccessDenied);
}

}  // namespace
}  // namespace varnix::testkit
