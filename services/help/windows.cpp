#include "services/help/windows.h"

#include <fmt/format.h>

#include "frame/basic_state.h"
#include "platform/gui/screen.h"
#include "platform/host.h"
#include "platform/system/help_viewer.h"
#include "services/help/knowledge_base.h"
#include "varnix/web_addresses.h"

namespace varnix::services {
namespace {

constexpr unsigned kTutorialCaption = 480;
constexpr unsigned kContextCaption = 481;
constexpr unsigned kTopicPathCaption = 501;
constexpr unsigned kUpdatesButtonLabel = 505;

constexpr int kUpdatePage = 0;
constexpr std::int32_t kShow = 5;

// On top and without a title bar, with nothing but the system menu.
constexpr HelpWindowType kTutorialLook = {
    .validMembers = 0x21E, .properties = 0x1E, .style = 0x80000, .showState = kShow};
constexpr platform::ScreenSize kTutorialSize = {680, 520};

// On top and resizable, in three panes, with search and favourites, and buttons to expand, go back,
// go forward and print.
constexpr HelpWindowType kReferenceLook = {.validMembers = 0x277E,
                                           .properties = 0x2353A,
                                           .style = 0xC70000,
                                           .showState = kShow,
                                           .toolbarFlags = 0x200E};

platform::ScreenSize Screen() { return platform::MeasureScreen().value_or(kTutorialSize); }

HelpWindowType::Rectangle Centred(platform::ScreenSize size) {
  const platform::ScreenSize screen = Screen();
  const int left = (screen.width - size.width) / 2;
  const int top = (screen.height - size.height) / 2;
  return {left, top, left + size.width, top + size.height};
}

HelpWindowType::Rectangle UpperRightCorner() {
  const auto [width, height] = Screen();
  return {width - std::max(width * 60 / 100, 400), 0, width, std::max(height * 65 / 100, 320)};
}

bool ShowTutorial(const std::string& address) {
  const std::string caption = platform::HostString(kTutorialCaption);
  HelpWindowType type = kTutorialLook;
  type.name = NameOf(HelpWindow::kTutorial);
  type.caption = caption.c_str();
  type.position = Centred(kTutorialSize);
  return platform::ShowHelp(type, address);
}

bool ShowReference(HelpWindow window, unsigned captionId, int year, const std::string& address) {
  const bool french = frame::UserReadsFrench(frame::Otherwise::kEnglish);
  const std::string caption = fmt::format("{} {}", platform::HostString(captionId), year);
  const std::string jumpLabel = platform::HostString(kUpdatesButtonLabel);
  HelpWindowType type = kReferenceLook;
  type.name = NameOf(window);
  type.caption = caption.c_str();
  type.position = UpperRightCorner();
  type.navigationWidth = std::max((type.position.right - type.position.left) / 3, 200);
  type.navigationCollapsed = window == HelpWindow::kTopicPath;
  type.contents = french ? "qrvkbf.chm::/qrvkbf.hhc" : "qrvkbe.chm::/qrvkbe.hhc";
  type.index = french ? "qrvkbf.chm::/qrvkbf.hhk" : "qrvkbe.chm::/qrvkbe.hhk";
  type.jumpLabel = jumpLabel.c_str();
  type.jumpAddress = GetVXURL(kUpdatePage);
  return platform::ShowHelp(type, address);
}

}  // namespace

const char* NameOf(HelpWindow window) {
  if (window == HelpWindow::kTutorial) return "VX_HTML_TUT";
  return window == HelpWindow::kTopicPath ? "VX_HTML_CF8" : "VX_HTML";
}

bool ShowInHelpWindow(HelpWindow window, const std::string& address) {
  if (window == HelpWindow::kTutorial) return ShowTutorial(address);
  return window == HelpWindow::kTopicPath
             ? ShowReference(window, kTopicPathCaption, SearchedHelpYear(), address)
             : ShowReference(window, kContextCaption, kContextHelpYear, address);
}

}  // namespace varnix::services
