#include "varnix/enumerations.h"

#include "testkit/builders/enumeration_file.h"
#include "tests/support/library_test.h"

namespace varnix::testkit {
namespace {

const std::vector<ChoiceList> kLists = {
    {{{1, "Yes"}, {2, "No"}}},
    {{{.handle = 10, .text = "Old", .yearMask = 0x80, .subsets = 0b01},
      {.handle = 11, .text = "Quebec", .jurisdictions = 0b0100, .subsets = 0b10, .flags = 1},
      {.handle = 12, .text = "Nowhere", .yearMask = 0x11, .jurisdictions = 1, .subsets = 0x8000},
      {.handle = 2, .text = "Something else entirely", .accelColumn = 3}},
     2},
};

class Enumerations : public LibraryTest {
 protected:
  int Load(std::string_view bytes) {
    manager.Clear();
    WriteBytes("ENUM.DAT", bytes);
    int error = -1;
    const bool loaded = manager.Init("enum.dat", &error);
    EXPECT_EQ(loaded, error == 0);
    return error;
  }

  static std::vector<std::string> TextsOf(const EnumSet& set) {
    std::vector<std::string> texts;
    EnumItem item;
    unsigned pos = 0;
    for (bool more = set.GetFirstItem(&item, &pos); more; more = set.GetNextItem(&item, &pos)) {
      std::string text(40, '!');
      EXPECT_TRUE(item.GetText(text.data(), 40));
      EXPECT_EQ(text.back(), '\0');
      texts.emplace_back(text.c_str());
    }
    return texts;
  }

  EnumMgr manager;
  EnumSet set;
  EnumItem item;
};

TEST_F(Enumerations, EveryVersionOfTheFileGivesTheSameItems) {
  for (const int version : {3, 4, 5, 7, 8}) {
    SCOPED_TRACE(version);
    ASSERT_EQ(Load(EnumerationFileBytes(kLists, version)), 0);
    ASSERT_TRUE(set.Init(&manager, 2));
    EXPECT_THAT(TextsOf(set), ElementsAre("Old", "Quebec", "Nowhere", "Something else entirely"));

    ASSERT_TRUE(set.GetItem(&item, 2));
    EXPECT_EQ(std::tuple(item.GetHandle(), item.GetAccelCol(), item.GetFlags()),
              std::tuple(2, 3, 2));
    EXPECT_TRUE(item.IsOtherText() && !item.IsRestrictOnePerKwPerGrp());
    ASSERT_TRUE(item.Init(&manager, 1, 2));
    EXPECT_FALSE(item.IsOtherText()) << "the same handle in another set";
    ASSERT_TRUE(item.Init(&manager, 4));
    EXPECT_TRUE(item.IsRestrictOnePerKwPerGrp());
    EXPECT_FALSE(item.IsForJurisdiction(0b1000) || item.IsForSubSet('A'));
  }
}

TEST_F(Enumerations, FiltersChooseTheItems) {
  ASSERT_EQ(Load(EnumerationFileBytes(kLists)), 0);
  ASSERT_TRUE(set.Init(&manager, 2));
  const struct {
    int year, jurisdictions;
    char subset;
    std::string_view initials;
  } cases[] = {
      {2019, 0, 0, "OQS"}, {20, 0, 0, "OQS"},  {99, 0, 0, "OQS"},   {2021, 0, 0, "QS"},
      {2023, 0, 0, "QNS"}, {123, 0, 0, "QNS"}, {2026, 0, 0, "QS"},  {2027, 0, 0, "QNS"},
      {79, 0, 0, "QNS"},   {0, 4, 0, "OQS"},   {0, 1, 0, "OS"},     {0, 0xFFFB, 0, "OS"},
      {0, 0, 'b', "Q"},    {0, 0, 'P', "N"},   {0, 0, 'Z', "OQNS"}, {2023, 4, 'A', ""},
  };
  for (const auto& [year, jurisdictions, subset, initials] : cases) {
    set.SetYearFilter(year);
    set.SetJurFilter(jurisdictions);
    set.SetSubSetFilter(subset);
    std::string found;
    for (const std::string& text : TextsOf(set)) found += text.front();
    EXPECT_EQ(found, initials) << year << ' ' << jurisdictions << ' ' << subset;
  }
  EXPECT_TRUE(set.GetItem(&item, 12));
  set.ClearFilter();
  EXPECT_EQ(TextsOf(set).size(), 4);

  manager.Clear();
  EXPECT_TRUE(manager.IsForYear(0x40, 1996));
}

TEST_F(Enumerations, TextsAreCutToTheBufferTheItemAndTheTextArea) {
  ASSERT_EQ(Load(EnumerationFileBytes({kLists[0]}, 3)), 0);
  std::string text(8, '!');
  unsigned length = 2;
  EXPECT_TRUE(manager.GetText(text.data(), &length, 1, 1));
  EXPECT_EQ(text, "Ye!!!!!!");
  length = 7;
  EXPECT_TRUE(manager.GetText(text.data(), &length, 1, 1));
  EXPECT_EQ(std::pair(text, length), std::pair("Yes\0\0\0\0!"s, 3U));
  EXPECT_TRUE(manager.GetText(text.data(), 8, 3));
  EXPECT_EQ(text, Padded("sNo", 8));

  EXPECT_FALSE(manager.GetText(text.data(), &length, 1, 9));
  EXPECT_FALSE(manager.GetText(text.data(), 8, 0) || manager.GetText(text.data(), 8, 6));
  EXPECT_FALSE(manager.GetText(nullptr, 8, 1));
  EXPECT_TRUE(manager.IsValidTextIdx(5));
  EXPECT_FALSE(manager.IsValidTextIdx(0) || manager.IsValidTextIdx(6));
}

TEST_F(Enumerations, NumbersOutsideTheTablesNameNothing) {
  std::string bytes = EnumerationFileBytes(kLists);
  bytes.replace(126, 2, Le16(10001)).replace(134, 2, Le16(9999));
  ASSERT_EQ(Load(bytes), 0);
  ASSERT_TRUE(set.Init(&manager, 1));
  EXPECT_THAT(TextsOf(set), ElementsAre("Yes"));
  ASSERT_TRUE(set.Init(&manager, 2));
  EXPECT_EQ(TextsOf(set).size(), 4);
  unsigned beforeTheSet = 2;
  EXPECT_FALSE(set.GetNextItem(&item, &beforeTheSet));

  EXPECT_EQ(manager.GetGlobalItemPos(2, 2), 6);
  EXPECT_EQ(manager.GetGlobalItemPos(2, 99) + manager.GetGlobalItemPos(3, 1), 0);
  EXPECT_FALSE(manager.GetItemInfo(0) || manager.GetItemInfo(7) || manager.GetSetInfo(3));
  EXPECT_FALSE(manager.IsValidSet(0) || set.Init(&manager, 3) || set.Init(nullptr, 1));
  EXPECT_THAT(TextsOf(set), IsEmpty());
  EXPECT_TRUE(manager.IsForJurisdiction(13, 2)) << "half of that mask is outside the table";

  char text[4];
  EXPECT_FALSE(item.Init(&manager, 7) || item.GetText(text, sizeof text));
  EXPECT_TRUE(item.IsForYear(2020) && item.IsForJurisdiction(2) && item.IsForSubSet('A'));
}

TEST_F(Enumerations, AMissingOrCutFileIsNotLoaded) {
  int error = 0;
  EXPECT_FALSE(manager.Init("missing.dat", &error));
  EXPECT_EQ(error, 1);
  const std::string bytes = EnumerationFileBytes(kLists);
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    ASSERT_EQ(Load(bytes.substr(0, size)), 2) << size;
    ASSERT_FALSE(manager.IsValidSet(1));
  }
  EXPECT_THAT(installation.LoggedMessages(), IsEmpty());
}

TEST_F(Enumerations, AnOpenManagerKeepsItsFileAndItsCopyIsIndependent) {
  const std::size_t descriptors = NamesIn("/proc/self/fd").size();
  ASSERT_EQ(Load(EnumerationFileBytes(kLists)), 0);
  int error = -1;
  EXPECT_TRUE(manager.Init("missing.dat", &error));
  EXPECT_EQ(error, 0);

  EnumMgr copy;
  copy = manager;
  manager.Clear();
  ASSERT_TRUE(set.Init(&copy, 1));
  EXPECT_THAT(TextsOf(set), ElementsAre("Yes", "No"));
  copy.Clear();
  EXPECT_EQ(NamesIn("/proc/self/fd").size(), descriptors);
}

}  // namespace
}  // namespace varnix::testkit
