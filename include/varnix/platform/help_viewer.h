#pragma once

// What a help viewer offers. It is a module of its own, registered as the class "Varnix.HelpViewer"
// or found on the search path as "hhctrl.ocx". Texts are Windows-1252 and good for one call.

#include <cstdint>

#include "varnix/platform/api.h"
#include "varnix/platform/handles.h"

/// How the help windows of one name look. The bits are those of HTML Help; null means not set.
struct HelpWindowType {
  struct Rectangle {
    std::int32_t left, top, right, bottom;
  };

  const char* name;
  const char* caption;
  std::uint32_t validMembers;
  std::uint32_t properties;
  std::uint32_t style;
  std::uint32_t extendedStyle;
  Rectangle position;
  std::int32_t showState;
  std::int32_t navigationWidth;
  bool navigationCollapsed;
  const char* contents;
  const char* index;
  std::uint32_t toolbarFlags;
  const char* jumpLabel;
  const char* jumpAddress;
};

extern "C" {

VARNIX_API void HelpDefineWindowType(HWND owner, const HelpWindowType* type);

/// Shows "<file>::\<topic>><window type>" or a web address. Returns no window when it cannot.
VARNIX_API HWND HelpDisplayTopic(HWND owner, const char* address);

VARNIX_API void HelpCloseAll(HWND owner);
}
