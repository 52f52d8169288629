#pragma once

// For the sources in this folder: what they share in dealing with FLTK.

#include <FL/Enumerations.H>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "varnix/platform/resources.h"

namespace varnix::platform {

inline constexpr int kTextSize = 13;

/// Sent messages and the toolkit's events cannot be awaited together, so a loop that waits for the
/// one looks for the other this often.
inline constexpr std::chrono::milliseconds kPollInterval{10};

/// Whether this thread can have windows. FLTK ends the process when it finds no display, so nothing
/// may touch it before this has said yes.
bool OpenDisplay();

/// Whether this thread has opened the display.
bool OwnsDisplay();

/// Handles input, painting and sent messages until `done` says so, or the application quits.
void PumpUntil(const std::function<bool()>& done);

int ScreenPixelsPerInch();

inline Fl_Color ToToolkit(Colour colour) {
  return fl_rgb_color(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
}

/// Text for a label: UTF-8, with LF for every kind of line break.
std::string ToLabel(std::string_view text);

/// Draws a label in the usual font, taking none of its characters for markup.
void DrawLabel(const char* label, const Rect& area, Fl_Align align, Fl_Color colour);

/// The room that `DrawLabel` needs when it wraps at `width`.
Rect MeasureLabel(const std::string& label, int width);

}  // namespace varnix::platform
