/*
 * Writes export and filing metadata as JSON and compares the bytes on disk, then makes the writing
 * fail at several stages to see that the former file survives.
 */
#include "tests/support/library_test.h"
#include "varnix/portal_metadata.h"

namespace varnix::testkit {
namespace {

// The path is in ANSI bytes, while the fixture reads the same file by its UTF-8 name.
constexpr const char* kPath = "C:\\Data\\m\xE9ta.json";

class PortalMetadata : public LibraryTest {
 protected:
  std::string Stored() const { return ReadBytes(installation.data() / "méta.json"); }
};

TEST_F(PortalMetadata, WritesEitherFormAsSortedLatin1Json) {
  EXPECT_TRUE(CreateMetainfoData(kPath, ExportMetadata{"39.1", 7, "é\"\\\n€😀", -1, {2024, 2023}}));
  EXPECT_EQ(
      Stored(),
      "{\"FileId\":7,\"SourceIdentifier\":\"\xE9"
      R"(\"\\\n\u20AC\uD83D\uDE00","TaxType":-1,"TaxYears":[2023,2024],"VarnixVersion":"39.1"})");
  EXPECT_TRUE(CreateMetainfoData(kPath, FilingMetadata{{{2, 500}, {1, 400}}, "", 8, 1, 2024}));
  EXPECT_EQ(Stored(), R"({"ApplicantMap":[{"clientId":400,"id":1},{"clientId":500,"id":2}],)"
                      R"("FileId":8,"TaxType":1,"TaxYear":2024,"VarnixVersion":""})");
}

TEST_F(PortalMetadata, AFailureIsReportedAndKeepsTheFormerFile) {
  WriteBytes(installation.data() / "méta.json", "former");
  EXPECT_FALSE(CreateMetainfoData("C:\\Missing\\m.json", ExportMetadata{}));
  // A lone E9 byte is not valid UTF-8.
  EXPECT_FALSE(CreateMetainfoData(kPath, FilingMetadata{.version = "\xE9"}));
  // Failing to write, sync or rename must each leave the old content.
  for (const Calls calls : {kWrites, kSyncs, kRenames}) {
    const ScopedFault fault({.calls = calls, .path = "/Data/"});
    EXPECT_FALSE(CreateMetainfoData(kPath, ExportMetadata{}));
  }
  EXPECT_EQ(Stored(), "former");
}

}  // namespace
}  // namespace varnix::testkit
