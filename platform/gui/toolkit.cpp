#include "platform/gui/toolkit.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <atomic>
#include <thread>

#include "platform/code_page.h"
#include "platform/gui/beep.h"
#include "platform/host.h"
#include "platform/text.h"
#include "varnix/platform/dialog.h"

// Last, because its macros take everyday words.
#include <FL/x.H>

namespace varnix::platform {
namespace {

std::atomic<std::thread::id> g_windowThread;

bool IsQuitting() { return Application() != nullptr && Application()->IsQuitting(); }

}  // namespace

bool OwnsDisplay() { return g_windowThread == std::this_thread::get_id(); }

bool OpenDisplay() {
  if (g_windowThread != std::thread::id()) return OwnsDisplay();
  Display* probe = XOpenDisplay(nullptr);
  if (probe == nullptr) return false;
  std::thread::id nobody;
  if (g_windowThread.compare_exchange_strong(nobody, std::this_thread::get_id())) fl_open_display();
  XCloseDisplay(probe);
  return OwnsDisplay();
}

bool PumpMessages() {
  ServeSentMessages();
  if (OwnsDisplay()) {
    do {
      Fl::check();
    } while (Fl::ready() != 0 && !IsQuitting());
  }
  return !IsQuitting();
}

void PumpUntil(const std::function<bool()>& done) {
  while (!done() && !IsQuitting()) {
    Fl::wait(std::chrono::duration<double>(kPollInterval).count());
    ServeSentMessages();
  }
}

int ScreenPixelsPerInch() {
  float across = 0;
  float down = 0;
  Fl::screen_dpi(across, down);
  return down >= 1 ? static_cast<int>(down) : 96;
}

std::string ToLabel(std::string_view text) {
  return AnsiToUtf8(ReplaceAll(FromDiskText(text), "\r", "\n"));
}

void DrawLabel(const char* label, const Rect& area, Fl_Align align, Fl_Color colour) {
  fl_font(FL_HELVETICA, kTextSize);
  fl_color(colour);
  fl_draw(label, area.x, area.y, area.width, area.height, align | FL_ALIGN_CLIP, nullptr,
          /*draw_symbols=*/0);
}

Rect MeasureLabel(const std::string& label, int width) {
  Rect room = {0, 0, width, 0};
  fl_font(FL_HELVETICA, kTextSize);
  fl_measure(label.c_str(), room.width, room.height, /*draw_symbols=*/0);
  return room;
}

// The bell's pitch and length are the user's settings, so they are put back.
void Beep(int hertz, std::chrono::milliseconds length) {
  if (!OwnsDisplay()) return;
  const auto tune = [](int pitch, int duration) {
    XKeyboardControl bell = {.bell_pitch = pitch, .bell_duration = duration};
    XChangeKeyboardControl(fl_display, KBBellPitch | KBBellDuration, &bell);
  };
  XKeyboardState former{};
  XGetKeyboardControl(fl_display, &former);
  tune(hertz, static_cast<int>(length.count()));
  XBell(fl_display, 0);
  tune(static_cast<int>(former.bell_pitch), static_cast<int>(former.bell_duration));
}

}  // namespace varnix::platform
