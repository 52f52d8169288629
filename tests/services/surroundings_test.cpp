/*
 * These tests cover what the program finds out about its surroundings: the Windows version, the
 * desktop's theme and printer, the web addresses and the customer's edition. The version comes
 * from a replacement for the platform's query, which returns whatever a test has put into a
 * global. The rest is arranged through environment variables, files, settings and the shared host
 * record. Several answers have more than one source, and the tests fix which one wins.
 */
#include "platform/system/system_info.h"
#include "platform/text.h"
#include "testkit/peers.h"
#include "tests/support/library_test.h"
#include "varnix/editions.h"
#include "varnix/startup.h"
#include "varnix/system_info.h"
#include "varnix/web_addresses.h"

namespace {
// Empty stands for a system whose version cannot be found. The value stays from test to test, so
// each one that depends on it sets it first.
std::optional<varnix::platform::WindowsVersion> g_windows;
}

// Takes the place of the platform layer's, as the faults take that of the C library's calls.
std::optional<varnix::platform::WindowsVersion> varnix::platform::QueryWindowsVersion() {
  return g_windows;
}

namespace varnix::testkit {
namespace {

using Surroundings = LibraryTest;

TEST_F(Surroundings, WindowsIsNamedByItsVersion) {
  // The minor number is printed with two digits, so 5.1 reads 5.01. Windows 95 keeps its build in
  // the low half of the number: 0x03B6 is 950. On NT the number is used whole, or 70000 would come
  // out as 4464. Versions from 6 on get no name, only their numbers.
  const std::tuple<platform::WindowsVersion, Win32Type, std::string> cases[] = {
      {{false, 3, 10, 0}, kWin32s, " 98, Build 3.10.0"},
      {{false, 4, 0, 0x040003B6}, kWindows95, " 95, Build 4.00.950"},
      {{false, 4, 10, 2222, "A"}, kWindows98, " 98, Build 4.10.2222  A"},
      {{false, 4, 90, 3000}, kWindowsME, " Millenium Edition, Build 4.90.3000"},
      {{true, 3, 51, 1057}, kWindowsOtherNT, " NT, Build 3.51.1057"},
      {{true, 4, 0, 1381}, kWindowsNT4, " NT, Build 4.00.1381"},
      {{true, 5, 0, 2195}, kWindows2000, " 2000, Build 5.00.2195"},
      {{true, 5, 1, 2600, "Service Pack 3"}, kWindowsXP, " XP, Build 5.01.2600  Service Pack 3"},
      {{true, 6, 1, 7601}, kWindows7, ", Build 6.01.7601"},
      {{true, 10, 0, 70000}, kWindowsOtherNT, ", Build 10.00.70000"},
  };
  for (const auto& [version, type, name] : cases) {
    g_windows = version;
    char text[80];
    EXPECT_EQ(GetWindowsVersionString(text, sizeof text), "Microsoft Windows" + name);
    EXPECT_EQ(std::pair(IsShellType(), isNT()), std::pair(type, version.nt)) << name;
    int major = 0, minor = 0, build = 0;
    GetWindowsVersion(major, minor, build);
    // Here the build is passed on unchanged, even the packed one of Windows 95.
    EXPECT_EQ(std::tie(major, minor, build), std::tie(version.major, version.minor, version.build));
  }
}

TEST_F(Surroundings, WithoutAVersionLittleIsSaid) {
  g_windows.reset();
  // "Microsoft Windows" has 17 characters and needs 18 with its terminator. With room for 17 the
  // buffer is left as it was, not filled with a shortened name.
  char text[18] = "unchanged";
  EXPECT_STREQ(GetWindowsVersionString(text, 17), "unchanged");
  EXPECT_STREQ(GetWindowsVersionString(text, 18), "Microsoft Windows");
  int major = 1, minor = 2, build = 3;
  GetWindowsVersion(major, minor, build);
  EXPECT_EQ(std::tie(major, minor, build), std::tuple(1, 2, 3));
  EXPECT_FALSE(isNT());
  // An unknown version is not NT according to isNT, and yet its shell type is that of an unlisted
  // NT. Callers must not derive one answer from the other.
  EXPECT_EQ(IsShellType(), kWindowsOtherNT);
  EXPECT_TRUE(bWinVersionOKforMenuXP());
}

TEST_F(Surroundings, ContrastAndPrinterAreTheDesktops) {
  // GTK_THEME would take precedence over the settings file, so it is removed to let the file
  // decide.
  const ScopedVariable theme("GTK_THEME", std::nullopt);
  EXPECT_FALSE(bIsHighContrastMode());
  WriteBytes(installation.root() / "User/gtk-3.0/settings.ini", "gtk-theme-name=HighContrast\n");
  EXPECT_TRUE(bIsHighContrastMode());

  const ScopedVariable path("PATH", std::nullopt);
  EXPECT_FALSE(IsPrinterAvailable());
  InstallPeer("recording_program", installation.program() / "lpstat");
  for (const bool printer : {false, true}) {
    // Both outputs contain the words "system default destination", so looking for those alone
    // would find a printer in either.
    const ScopedVariable output("RECORDING_OUTPUT", printer ? "system default destination: office\n"
                                                            : "no system default destination\n");
    EXPECT_EQ(IsPrinterAvailable(), printer);
  }
}

TEST_F(Surroundings, WebAddressesComeFromTheSettingsAndStayValid) {
  // A language other than F counts as English, some numbers share one address, and an unknown
  // number such as -1 leads to the program updates.
  const std::tuple<int, char, const char*> cases[] = {
      {3, 'X', "UrlFederalHomeEnglish"},     {3, 'F', "UrlFederalHomeFrench"},
      {4, 'E', "UrlQuebecTransmission"},     {4, 'F', "UrlQuebecTransmission"},
      {24, 'F', "UrlQuebecSlipsFrench"},     {31, 'F', "UrlQuebecSlipsFrench"},
      {21, 'E', "UrlProgramUpdatesEnglish"}, {-1, 'F', "UrlProgramUpdatesFrench"}};
  std::vector<const char*> addresses;
  for (const auto& [number, language, setting] : cases) {
    installation.SetTextSetting(setting, "https://"s + setting);
    g_cLanguage = language;
    addresses.push_back(GetVXURL(number));
  }
  // Compared only after all the calls, because earlier pointers must stay valid and must not share
  // one buffer that later calls overwrite.
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    EXPECT_EQ(addresses[i], "https://"s + std::get<2>(cases[i]));
  }
  // An address that is not set gives an empty string, not null, and its setting is logged. The
  // language is still F from the last case.
  EXPECT_STREQ(GetVXURL(33), "");
  EXPECT_THAT(installation.LoggedMessages(), ElementsAre(HasSubstr("UrlFederalLoginFrench")));
}

class Editions : public LibraryTest {
 protected:
  Editions() {
    installation.SetTextSetting("CustomerNumberEdition1", "1111A");
    installation.SetTextSetting("CustomerNumberDunmarrow", "6666A");
    installation.SetTextSetting("CustomerNumberQuillbase", "6666B");
  }

  // Joins the numbers of all the kinds that apply, so one string shows both the expected kinds and
  // any unexpected one.
  static std::string Kinds() {
    std::string kinds;
    for (int kind = 0; kind <= 10; ++kind) {
      kinds += IsCustomVersion(kind) ? std::to_string(kind) : "";
    }
    return kinds;
  }

  HostData& record = installation.hostData();
};

TEST_F(Editions, FollowTheHostsRecord) {
  // The firm's name is matched from its beginning and in any case, so "Quenb" and " QUENBY" both
  // miss. The letter belongs to the customer number: 1111B is not 1111A.
  const std::tuple<const char*, std::string_view, std::int16_t, const char*> cases[] = {
      {"Quenby & Co", "1111A", 0, "12345"},
      {"tessaly", "6666A", 3, "678"},
      {"Quenb", "6666B", 2, "9"},
      {" QUENBY", "1111B", 0, ""}};
  for (const auto& [firm, number, mark, kinds] : cases) {
    platform::SetFieldText(record.firmName, firm);
    // The four digits fill their field without a terminator; the letter has a field of its own.
    number.copy(record.customerCode, 4);
    record.customerFlag = number[4];
    record.sdkUserMarks[2] = mark;
    EXPECT_EQ(Kinds(), kinds) << firm;
  }
}

TEST_F(Editions, SwitchesOverruleTheRecord) {
  platform::SetFieldText(record.firmName, "QUENBY");
  installation.SetSwitch("quenby", "non");
  // Neither a yes nor a no, so the record still decides: kinds 4 and 5 apply until the record is
  // taken away below. "non" does count as a no and overrules the firm's name.
  installation.SetSwitch("quenbyheadoffice", "perhaps");
  for (const char* key : {"dunmarrow", "varnixsdkuser", "tsl", "quillbase"}) {
    installation.SetSwitch(key, "1");
  }
  EXPECT_EQ(Kinds(), "456789");
  EXPECT_TRUE(!IsQuenbyVersion() && IsQuenbyHeadOfficeVersion());
  // Without a record only the kinds switched on remain, and the query must not follow the null
  // pointer.
  g_pHostData = nullptr;
  EXPECT_EQ(Kinds(), "6789");
}

TEST_F(Editions, DunmarrowHasASwitchFileOfItsOwn) {
  fs::remove("_morloconfig_.txt");
  EXPECT_FALSE(IsQuenbyVersion());
  WriteBytes("_DM_varnix_config_.txt",
             "Office = Laval ; note\r\n" + std::string(99, ';') + "on=oui");
  char value[8];
  bool on = false;
  EXPECT_STREQ(GetDunmarrowConfig("office", value, sizeof value), "Laval");
  EXPECT_TRUE(GetDunmarrowConfig("on", &on));
}

TEST_F(Editions, FullPdfBeginsWithAYearOfEachModule) {
  InternetDenied();
  // Module 1 changes over with 2024 and module 3 with 2025, each checked on both sides of the
  // step. Module 2 has not changed even by 2030.
  for (const auto& [module, year, full] : {std::tuple{1, 2023, false},
                                           {1, 2024, true},
                                           {3, 2024, false},
                                           {3, 2025, true},
                                           {2, 2030, false}}) {
    installation.Start({.module = module, .year = year});
    EXPECT_EQ(UseFullPDF(), full) << module << ' ' << year;
  }
}

}  // namespace
}  // namespace varnix::testkit
