#include "platform/files/file_replacement.h"
#include "platform/files/file_system.h"
#include "tests/support/library_test.h"

namespace varnix::testkit {
namespace {

using namespace platform;
using NativePaths = LibraryTest;

TEST_F(NativePaths, NamesMatchWithoutCaseButTheExactOneWins) {
  WriteBytes(installation.data() / "Été/Both", "mixed");
  WriteBytes(installation.data() / "Été/both", "lower");
  EXPECT_EQ(*ReadFile("c:/DATA\\éTÉ\\both"_ansi), "lower");
  EXPECT_EQ(*ReadFile("..\\data\\\\Été\\BOTH"_ansi), "mixed");
  EXPECT_THAT(*ListFolder("C:\\Data"), testing::Contains("Été"_ansi));
}

TEST_F(NativePaths, NewNamesGoUnderTheFoldersThatExist) {
  ASSERT_TRUE(CreateFolders("C:\\DATA\\t1\\New\\Année\\"_ansi));
  ASSERT_TRUE(WriteFile("C:\\data\\T1\\new\\année\\File"_ansi, "x"));
  EXPECT_EQ(ReadBytes(installation.module() / "New/Année/File"), "x");
}

TEST_F(NativePaths, TheWorkingDirectoryIsUsableWhateverItIsCalled) {
  WriteBytes("日本/déjà/file", "x");
  fs::current_path("日本/déjà");
  EXPECT_TRUE(WorkingDirectory().ends_with("déjà"_ansi));
  EXPECT_EQ(ReadFile(WorkingDirectory() + "\\FILE").value_or(""), "x");
}

TEST_F(NativePaths, ErrorsSayWhatIsMissing) {
  const std::pair<std::string, Error> cases[] = {
      {"C:\\Data\\none", Error::kFileNotFound},
      {"C:\\none\\file", Error::kPathNotFound},
      {"Q:\\file", Error::kPathNotFound},
      {"\\\\server\\share", Error::kBadNetworkPath},
      {"", Error::kPathNotFound},
      {"SETUP.DAT\0.bak"s, Error::kInvalidName},
  };
  for (const auto& [path, error] : cases) EXPECT_EQ(ReadFile(path).error(), error) << path;
}

}  // namespace
}  // namespace varnix::testkit
