#include "varnix/help.h"

#include "testkit/help.h"
#include "testkit/peers/journal.h"
#include "testkit/windows/screen.h"
#include "tests/support/library_test.h"

namespace varnix::testkit {
namespace {

using testing::EndsWith;
using testing::StartsWith;

class Help : public LibraryTest {
 protected:
  Help() {
    InstallHelp(installation);
    SetKbasePath("");
    host.SetString(84, "No help for %d.");
  }

  void SetKbasePath(const std::string& path) {
    host.SetProfileValue("Knowledge base", "Kbase path", path);
    ResetKbaseLocation();
  }

  static std::string LastAddress() { return HelpTopicsAsked().back(); }

  ScopedVariable noDisplay{"DISPLAY", std::nullopt};
};

TEST_F(Help, ContextIdsNameTheirPages) {
  const struct {
    unsigned id;
    char language;
    int module;
    std::string_view topic;
  } cases[] = {
      {11, 'E', 1, R"(Varnix help directory\Printing\Printer customization\w820.htm)"},
      {2103, 'F', 1,
       R"(Répertoire d'aide de Varnix\Attributs de Varnix\Orbel\orbel-client-list.htm)"_ansi},
      {430, 'X', 1, R"(Frequently asked questions (FAQ's)\faqidx.htm)"},
      {33401, 'F', 1, "Tutorial French T5013/pages/1intro.htm"},
      {945, 'E', 1, R"(Keywords\T1\g438.htm)"},
      {945, 'E', 2, R"(Keywords\T2\g572.htm)"},
      {945, 'F', 3, R"(Mots-clés\T3\g307.htm)"_ansi},
      {945, 'E', 4, R"(Keywords\T2\g572.htm)"},
      {58252, 'E', 1, R"(Varnix help directory\Reference\Context help\c58252.htm)"},
      {105, 'F', 1, R"(Répertoire d'aide de Varnix\Référence\Aide contextuelle\c105.htm)"_ansi},
      {12, 'F', 1, "kb.htm"},
  };
  for (const auto& [id, language, module, topic] : cases) {
    installation.Start({.language = language, .module = module, .year = 2019});
    ResetKbaseLocation();
    VarnixHelp(id);
    EXPECT_EQ(LastAddress(), fmt::format(R"(kb\2025\qrvkb{}.chm::\{}>VX_HTML)", language, topic));
  }
}

TEST_F(Help, TheProfilesFolderIsMadeToEndInKb) {
  const std::pair<std::string, std::string> cases[] = {
      {R"(C:\Docs)", R"(C:\Docs\kb\)"},      {R"(C:\Docs\)", R"(C:\Docs\kb\)"},
      {R"(C:\Docs\KB)", R"(C:\Docs\KB\)"},   {R"(C:\Docs\kB\)", R"(C:\Docs\kB\)"},
      {R"(C:\Docs\\KB\)", R"(C:\Docs\kb\)"}, {R"(C:\mykb)", R"(C:\mykb\kb\)"},
  };
  for (const auto& [path, folder] : cases) {
    SetKbasePath(path);
    VarnixHelpForTopics(7);
    EXPECT_EQ(LastAddress(), folder + R"(2025\qrvkbE.chm::\7.htm>VX_HTML)");
  }
  SetKbasePath(std::string(241, 'x'));
  VarnixHelpForTopics(7);
  EXPECT_EQ(LastAddress(), "");
}

TEST_F(Help, TopicPathsUseTheNearestEditionAndTheOlderOfTwo) {
  for (const char* year : {"2003", "2004", "2013", "2015"}) {
    WriteBytes(installation.program() / "kb" / year / "qrvkbE.chm", "");
  }
  const std::tuple<int, int, const char*> cases[] = {{1, 2015, "2015"}, {1, 2014, "2013"},
                                                     {1, 2012, "2013"}, {1, 2030, "2025"},
                                                     {1, 2003, "2003"}, {3, 2003, "2004"}};
  for (const auto& [module, year, edition] : cases) {
    installation.Start({.module = module, .year = year});
    ResetKbaseLocation();
    VarnixHelp("/a/b.htm");
    EXPECT_EQ(LastAddress(), fmt::format(R"(kb\{}\qrvkbE.chm::\a/b.htm>VX_HTML_CF8)", edition));
  }
  EXPECT_THAT(host.boxes(), IsEmpty());
  EXPECT_THAT(installation.LoggedMessages(), ElementsAre(LastAddress())) << "only T3 logs";

  installation.Start({.year = 2031});
  ResetKbaseLocation();
  VarnixHelp("a.htm", 1);
  EXPECT_EQ(LastAddress(), "");
  EXPECT_THAT(host.boxTexts(), ElementsAre("No help for 2025."));
  EXPECT_EQ(installation.LoggedMessages().size(), 1);
}

TEST_F(Help, TheKindOfRequestThatLookedLastDecidesTheFile) {
  WriteBytes(installation.program() / "kb/2022/qrvkbE.chm", "");
  installation.Start({.year = 2022});
  char topic[] = "a.htm";
  VarnixHelp(12U);
  VarnixHelp(topic);
  VarnixHelp(12U);
  ResetKbaseLocation();
  VarnixHelp(topic);
  VarnixHelp(12U);
  VarnixHelp(topic);
  VarnixHelp("HTTP://maker.example/a");
  const auto old = StartsWith("kb\\2022");
  const auto fixed = StartsWith("kb\\2025");
  EXPECT_THAT(HelpTopicsAsked(),
              ElementsAre(fixed, old, old, old, fixed, fixed, "HTTP://maker.example/a"));
}

TEST_F(Help, EachRequestDefinesItsWindow) {
  for (const unsigned id : {480, 481, 501, 505}) host.SetString(id, fmt::format("s{}", id));
  WriteBytes(installation.program() / "kb/2023/qrvkbF.chm", "");
  VarnixHelp(12U);
  VarnixHelp(12U, 1);
  EXPECT_THAT(LastAddress(), EndsWith(">VX_HTML_TUT"));
  installation.Start({.language = 'F', .year = 2022});
  VarnixHelp("a.htm");
  VarnixHelpCloseAll();
  EXPECT_THAT(
      Journal("help_windows"),
      ElementsAre("VX_HTML 's481 2025' owner 1 valid 277E properties 2353A style C70000/0 show 5 "
                  "at 272,0-680,338 pane 200 expanded "
                  "[qrvkbe.chm::/qrvkbe.hhc|qrvkbe.chm::/qrvkbe.hhk] toolbar 200E "
                  "jump [s505|https://maker.example/updates]",
                  "VX_HTML_TUT 's480' owner 1 valid 21E properties 1E style 80000/0 show 5 "
                  "at 0,0-680,520 pane 0 expanded [|] toolbar 0 jump [|]",
                  "VX_HTML_CF8 's501 2023' owner 1 valid 277E properties 2353A style C70000/0 "
                  "show 5 at 272,0-680,338 pane 200 collapsed "
                  "[qrvkbf.chm::/qrvkbf.hhc|qrvkbf.chm::/qrvkbf.hhk] toolbar 200E "
                  "jump [s505|https://maker.example/mises-a-jour]",
                  "close all, owner 1"));
}

TEST_F(Help, WindowsArePlacedByTheScreensSize) {
  screen::Start();
  VarnixHelp(12U);
  VarnixHelp(12U, 1);
  EXPECT_THAT(Journal("help_windows"), ElementsAre(HasSubstr("at 410,0-1024,499 pane 204 "),
                                                   HasSubstr("at 172,124-852,644 ")));
}

TEST_F(Help, WithoutAViewerTheUserIsToldAndTheAddressLogged) {
  fs::remove_all(installation.root() / "User/varnix");
  VarnixHelpCloseAll();
  VarnixHelpForTopics(7, 1);
  EXPECT_THAT(host.boxTexts(), ElementsAre("No help for 2025."));
  EXPECT_THAT(installation.LoggedMessages(),
              ElementsAre(R"(kb\2025\qrvkbE.chm::\7.htm>VX_HTML_TUT)"));
}

}  // namespace
}  // namespace varnix::testkit
