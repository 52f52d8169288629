/*
 * Tests how client numbers, directories and setup bytes turn into calls to a document program. A
 * Cabinet plays that program and notes each call as its number and arguments, joined by '|';
 * taking the notes also clears them, so every check sees just the calls since the one before. The
 * setup is changed by writing bytes at fixed offsets. What the library does depends on both, and
 * on whether the program is registered and the year of the setup.
 */
#include "varnix/folderra.h"

#include "testkit/cabinet.h"
#include "testkit/registry.h"
#include "tests/support/library_test.h"
#include "varnix/startup.h"

namespace varnix::testkit {
namespace {

class Folderra : public LibraryTest {
 protected:
  void SetSetupDirectory(std::string_view text) {
    installation.PokeSetup(10665, Padded(text, 256));
  }

  // The order matches the offsets listed in EachOptionHasItsOwnByte.
  static std::vector<bool> Options() {
    return {IsFolderraEnabled(),      IsPortvaneEnabled(),        IsFldrFilenamePrintDate(),
            IsFldrExportSINEnabled(), IsFldrExportEmailEnabled(), IsFldrUpdatePrintStatus()};
  }

  static std::vector<int> Destinations() {
    std::vector<int> types;
    // Goes past both ends of the valid types, so a type out of range would show up as well.
    for (int type = -1; type <= 16; ++type) {
      if (IsFldrPrintDestination(type)) types.push_back(type);
    }
    return types;
  }

  Cabinet cabinet{installation};
};

TEST_F(Folderra, ClientIdsCarryTheModulesLetter) {
  installation.hostData().clientNumber = 45;
  // A client number of 0 stands for the host's current client, here 45, whereas a negative one is
  // kept as it is. A module without a letter gives the bare number.
  const std::tuple<int, int, CString> cases[] = {
      {4, 123, "S123"}, {2, 0, "C45"}, {1, -5, "P-5"}, {7, 123, "123"}};
  for (const auto& [module, number, id] : cases) {
    g_nTxMode = module;
    EXPECT_EQ(GetFolderraClientID(number), id);
  }
}

TEST_F(Folderra, TheSetupsDirectoryWinsWhenItIsSetOrForced) {
  // Blanks and the tab around the directory are trimmed off.
  cabinet.SetDirectories(" D:\\Été\t", "");
  EXPECT_EQ(GetFolderraDataDirectory(true, false), CString("D:\\Été"_ansi));
  // The second argument forces the setup's directory even when it is empty. Without the first
  // argument it has no effect, as the last check shows.
  EXPECT_EQ(GetFolderraDataDirectory(true, true), "");
  // Fills the field to its last byte, so no terminator ends the text.
  SetSetupDirectory(std::string(256, 's'));
  EXPECT_EQ(GetFolderraDataDirectory(true, false), std::string(256, 's'));
  EXPECT_EQ(GetFolderraDataDirectory(false, true), CString("D:\\Été"_ansi));
}

TEST_F(Folderra, OnlyAListedDirectoryCanBeSelected) {
  cabinet.SetDirectories("A", "A\t\tB\t");
  // The empty entry between two tabs is kept, but the last tab does not start another one.
  EXPECT_THAT(GetFolderraDatapathList(), ElementsAre("A", "", "B"));
  // The result is -1 for the directory already in use, 0 for one that is not listed, which
  // includes a different case, and 1 for a switch.
  EXPECT_EQ(SetFolderraDataDirectory("A"), -1);
  EXPECT_EQ(SetFolderraDataDirectory("b"), 0);
  // Call 18 fetches the list and call 3 the current directory. The first 18 is from the list
  // above, and each attempt to select adds a pair.
  EXPECT_THAT(cabinet.TakeCalls(), ElementsAre("18", "18", "3", "18", "3"));
  EXPECT_EQ(SetFolderraDataDirectory("B"), 1);
  EXPECT_EQ(GetFolderraDataDirectory(false, false), "B");
}

TEST_F(Folderra, ClientsAreFiledAndOpenedInTheFirmsDirectory) {
  cabinet.SetDirectories("A", "A\tB");
  SetSetupDirectory("B");
  // The setup wants B while A is current, so call 4 switches first. Client P7 is not found, which
  // opens the program without one and gives 2.
  EXPECT_EQ(OpenFolderra(7), 2);
  EXPECT_THAT(cabinet.TakeCalls(), ElementsAre("18", "3", "4|B", "5|P7", "7|1"));

  EXPECT_EQ(SetFolderraClientSIN(7, "046454286", "X"), -2);
  EXPECT_EQ(AddClientToFolderra(7, CString("Côté"_ansi), ""), 1);
  EXPECT_EQ(SetFolderraClientEmail(7, "a@b.test", "X"), 1);
  EXPECT_TRUE(IsFldrClientExist(7));
  EXPECT_EQ(OpenFolderra(7), 1);
  // In order: the refused number, the filing under the current directory, the address, the check
  // that the client exists, and the opening. B is current by now, so no call 4 appears.
  EXPECT_THAT(cabinet.TakeCalls(),
              ElementsAre("35|P7|046454286|X", "3", "23|P7|Côté|B", "29|P7|a@b.test|X", "5|P7",
                          "18", "3", "5|P7", "6|P7"));
}

TEST_F(Folderra, AFailedCallEndsTheExportQuietly) {
  // Without the current directory the client cannot be filed, so the export stops before call 23.
  cabinet.Break(3);
  EXPECT_EQ(AddClientToFolderra(7, "Name", ""), 0);
  EXPECT_EQ(SetFolderraDataDirectory(""), 0);
  EXPECT_EQ(GetFolderraDataDirectory(false, false), "");
  EXPECT_THAT(cabinet.TakeCalls(), ElementsAre("18"));
  EXPECT_THAT(installation.LoggedMessages(), IsEmpty());
}

TEST_F(Folderra, WithoutTheProgramEverythingIsOff) {
  // Points the registration at a file that does not exist, in place of the cabinet the fixture
  // registered.
  RegisterServer(installation, "Folderra.Application", installation.program() / "uninstalled.so");
  SetSetupDirectory("B");
  EXPECT_FALSE(IsFolderraIntegrated() || IsFldrClientExist(1) || OpenFolderra(1) != 0);
  EXPECT_THAT(Options(), testing::Each(false));
  EXPECT_EQ(IsFldrCreateClientEnabled(), 1);
  // The setup's directory comes from the setup alone, so it is available without the program.
  EXPECT_EQ(GetFolderraDataDirectory(true, false), "B");
}

TEST_F(Folderra, EachOptionHasItsOwnByte) {
  // Three of the options are on while their byte is 0, so setting the byte turns them off. That is
  // why the test flips the expected value.
  const std::vector<bool> allZero = {true, true, false, false, false, true};
  int option = 0;
  for (const int offset : {6954, 6955, 6956, 6957, 6958, 5195}) {
    installation.PokeSetup(offset, "\1");
    std::vector<bool> expected = allZero;
    expected[option++].flip();
    EXPECT_EQ(Options(), expected) << offset;
    // The suffix matters: without it the text would end at the zero and nothing would be written.
    installation.PokeSetup(offset, "\0"s);
  }
  const std::pair<int, int> destinations[] = {
      {0, 6960}, {1, 6961},  {3, 6996},  {4, 6962},  {5, 6963},  {6, 6964}, {7, 6965},
      {9, 6966}, {10, 6967}, {11, 6968}, {13, 6969}, {14, 6970}, {15, 6971}};
  for (const auto& [type, offset] : destinations) {
    installation.PokeSetup(offset, "\1");
    EXPECT_THAT(Destinations(), ElementsAre(type));
    // A 2 stays in the byte for the rest of the loop. The next rounds still find just their own
    // type, so only 1 turns a destination on.
    installation.PokeSetup(offset, "\2");
  }
  for (const auto& [byte, choice] : {std::pair("\2", 2), {"\3", 0}, {"\xFF", 0}}) {
    installation.PokeSetup(6959, byte);
    EXPECT_EQ(IsFldrCreateClientEnabled(), choice);
  }
}

TEST_F(Folderra, AnOldSetupHasFixedOptions) {
  installation.Start({.year = 2011});
  // Under the newer layout these bytes would reverse the first five options and leave 0 as the one
  // destination. The results below show that they are not read.
  installation.PokeSetup(6954, "\1\1\1\0\0\0\1"s);
  // A directory of blanks counts as unset. In an old setup one that is set turns the whole feature
  // off, as the last check shows.
  SetSetupDirectory("  ");
  EXPECT_THAT(Options(), ElementsAre(true, true, false, true, true, false));
  EXPECT_THAT(Destinations(), ElementsAre(0, 5, 6));
  EXPECT_EQ(IsFldrCreateClientEnabled(), 2);
  SetSetupDirectory("B");
  EXPECT_FALSE(IsFolderraEnabled());
}

}  // namespace
}  // namespace varnix::testkit
