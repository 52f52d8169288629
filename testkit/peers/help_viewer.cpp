// A help viewer that notes what it is asked, and has a window for every help file that exists.

#include "varnix/platform/help_viewer.h"

#include "platform/files/file_system.h"
#include "platform/text.h"
#include "testkit/peers/journal.h"

using namespace varnix;
using platform::TextOf;
using testkit::Record;

void HelpDefineWindowType(HWND owner, const HelpWindowType* type) {
  const auto [left, top, right, bottom] = type->position;
  Record("help_windows",
         fmt::format("{} '{}' owner {} valid {:X} properties {:X} style {:X}/{:X} show {} "
                     "at {},{}-{},{} pane {} {} [{}|{}] toolbar {:X} jump [{}|{}]",
                     type->name, type->caption, static_cast<std::uintptr_t>(owner),
                     type->validMembers, type->properties, type->style, type->extendedStyle,
                     type->showState, left, top, right, bottom, type->navigationWidth,
                     type->navigationCollapsed ? "collapsed" : "expanded", TextOf(type->contents),
                     TextOf(type->index), type->toolbarFlags, TextOf(type->jumpLabel),
                     TextOf(type->jumpAddress)));
}

HWND HelpDisplayTopic(HWND, const char* address) {
  Record("help_topics", address);
  const std::string_view text = address;
  const bool found =
      platform::StartsWithNoCase(text, "http") || platform::Exists(text.substr(0, text.find("::")));
  return found ? HWND{UINTPTR_MAX} : HWND{};
}

void HelpCloseAll(HWND owner) {
  Record("help_windows", fmt::format("close all, owner {}", static_cast<std::uintptr_t>(owner)));
}
