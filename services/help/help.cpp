/*
 * Shows help topics, given by context id, topic number or path. Each request is first turned into
 * an address, either the topic itself when it starts with "http" or a page inside the located help
 * file, and Show then opens that address. For numbered topics the mode chooses the window named in
 * the address, while a request by path ignores its mode.
 */
#include "varnix/help.h"

#include "frame/boundary.h"
#include "frame/error_log.h"
#include "frame/host_strings.h"
#include "platform/files/path.h"
#include "platform/system/help_viewer.h"
#include "services/help/knowledge_base.h"
#include "services/help/topics.h"
#include "services/help/windows.h"
#include "varnix/startup.h"

namespace varnix::services {
namespace {

constexpr unsigned kHelpNotFound = 84;

std::string AddressInHelpFile(std::string_view topic, HelpWindow window) {
  // The window also decides how the file is looked for, so a numbered topic whose mode names the
  // topic path window asks for the nearest edition as well.
  const std::string& file =
      LocateHelpFile(window == HelpWindow::kTopicPath ? HelpEdition::kNearestToProgramYear
                                                      : HelpEdition::kOfContextIds);
  if (file.empty()) return {};
  // The format below puts in a backslash of its own, so "/a.htm" and "a.htm" lead to the same
  // page.
  if (!topic.empty() && platform::IsSlash(topic.front())) topic.remove_prefix(1);
  return fmt::format("{}::\\{}>{}", file, topic, NameOf(window));
}

std::string HelpAddress(std::string_view topic, HelpWindow window) {
  std::string address = platform::StartsWithNoCase(topic, "http")
                            ? std::string(topic)
                            : AddressInHelpFile(topic, window);
  // A folder in the profile that ends with a backslash has left two, which the viewer refuses.
  for (const char* doubled : {R"(\\kb\)", R"(\\Kb\)", R"(\\kB\)", R"(\\KB\)"}) {
    // A profile path of "C:\data\" has become "C:\data\\kb\", and leaves here as "C:\data\kb\".
    address = platform::ReplaceAll(address, doubled, R"(\kb\)");
  }
  return address;
}

bool Show(HelpWindow window, const std::string& address) {
  const bool shown = ShowInHelpWindow(window, address);
  // In this mode the address is logged even when the window has opened.
  if (g_nTxMode == 3) LogError(address.c_str());
  if (!shown) platform::ShowMessageBox({frame::FormatHostString(kHelpNotFound, kContextHelpYear)});
  return shown;
}

void ShowNumberedTopic(std::string_view topic, int mode) {
  const auto named = static_cast<HelpWindow>(mode);
  const std::string address = HelpAddress(topic, named);
  // Only a request by path defines the window of topic paths, though any mode may name it.
  const HelpWindow defined = named == HelpWindow::kTutorial ? named : HelpWindow::kContext;
  if (!Show(defined, address)) LogError(address.c_str());
}

}  // namespace
}  // namespace varnix::services

using namespace varnix;
using namespace varnix::services;

void VarnixHelp(unsigned contextId) { VarnixHelp(contextId, 0); }

void VarnixHelp(unsigned contextId, int mode) {
  frame::Guarded([&] { ShowNumberedTopic(GetHelpTopicPath(contextId), mode); });
}

void VarnixHelp(char* topic) { VarnixHelp(topic, 0); }

void VarnixHelp(const char* topic) { VarnixHelp(topic, 0); }

void VarnixHelp(const char* topic, int) {
  frame::Guarded([&] {
    Show(HelpWindow::kTopicPath, HelpAddress(platform::TextOf(topic), HelpWindow::kTopicPath));
  });
}

void VarnixHelpForTopics(int topicNumber) { VarnixHelpForTopics(topicNumber, 0); }

// The number is the page name itself: 12 asks for "12.htm" at the top of the help file, and the
// table of context ids is not consulted.
void VarnixHelpForTopics(int topicNumber, int mode) {
  frame::Guarded([&] { ShowNumberedTopic(fmt::format("{}.htm", topicNumber), mode); });
}

void VarnixHelpCloseAll() { frame::Guarded(platform::CloseHelpWindows); }

// Without this, a changed profile path may go unnoticed, because each kind of request looks for
// its file once.
void ResetKbaseLocation() { ForgetHelpFile(); }
