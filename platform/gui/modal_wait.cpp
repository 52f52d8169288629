#include "platform/gui/modal_wait.h"

#include <FL/Fl.H>

#include <utility>

#include "platform/gui/toolkit.h"
#include "platform/host.h"

namespace varnix::platform {
namespace {

// The modal window, if any, that was on top when the innermost wait began.
const Fl_Window* g_modalBeforeWait = nullptr;

bool IsInput(int event) {
  return event == FL_PUSH || event == FL_DRAG || event == FL_MOUSEWHEEL || event == FL_KEYBOARD ||
         event == FL_SHORTCUT || event == FL_CLOSE;
}

int DropInput(int event, Fl_Window* window) {
  return IsInput(event) && Fl::modal() == g_modalBeforeWait ? 1 : Fl::handle_(event, window);
}

class DroppedInput {
 public:
  DroppedInput() { Fl::event_dispatch(DropInput); }
  DroppedInput(const DroppedInput&) = delete;
  DroppedInput& operator=(const DroppedInput&) = delete;
  ~DroppedInput() {
    Fl::event_dispatch(formerDispatch_);
    g_modalBeforeWait = formerModal_;
  }

 private:
  Fl_Event_Dispatch formerDispatch_ = Fl::event_dispatch();
  const Fl_Window* formerModal_ = std::exchange(g_modalBeforeWait, Fl::modal());
};

}  // namespace

void WaitModally(const Signal& finished) {
  const DisabledWindows disabled;
  if (!OwnsDisplay()) return finished.Wait();
  const DroppedInput dropped;
  while (!finished.WaitFor(kPollInterval)) Fl::check();
}

}  // namespace varnix::platform
