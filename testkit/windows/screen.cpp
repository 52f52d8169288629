#include "testkit/windows/screen.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <deque>
#include <span>
#include <stdexcept>
#include <utility>

#include "platform/environment.h"
#include "platform/text.h"
#include "testkit/files.h"
#include "varnix/platform/dialog.h"

// Last, because its macros take everyday words.
#include <FL/x.H>

namespace varnix::testkit::screen {
namespace {

using platform::Colour;
using platform::Rect;

constexpr double kPollSeconds = 0.005;

// The server's descriptor for announcing its display, the first after the standard ones.
constexpr int kAnnouncement = 3;
constexpr const char* kAnnouncementText = "3";

std::deque<std::pair<std::string, std::function<void()>>> g_turns;

pid_t g_owner = 0;  // The process that started the server. Its forks inherit the exit handler.
pid_t g_server = 0;

Fl_Window* Find(const std::string& caption) {
  for (Fl_Window* window = Fl::first_window(); window != nullptr;
       window = Fl::next_window(window)) {
    if (window->visible() != 0 && platform::TextOf(window->label()) == caption) return window;
  }
  return nullptr;
}

Fl_Window& Get(const std::string& caption) {
  Fl_Window* window = Find(caption);
  if (window == nullptr) throw std::runtime_error("no window is titled " + caption);
  return *window;
}

void Collect(Fl_Group& group, std::vector<Fl_Widget*>& labelled) {
  for (Fl_Widget* child : std::span(group.array(), group.children())) {
    if (child->visible() == 0) continue;
    if (!platform::TextOf(child->label()).empty()) labelled.push_back(child);
    if (child->as_group() != nullptr) Collect(*child->as_group(), labelled);
  }
}

std::vector<Fl_Widget*> LabelledWidgets(const std::string& window) {
  std::vector<Fl_Widget*> labelled;
  Collect(Get(window), labelled);
  return labelled;
}

// There is no window manager to raise the window and give it the keyboard.
void Xdotool(const std::string& window, std::vector<std::string> arguments) {
  const Window id = fl_xid(&Get(window));
  XRaiseWindow(fl_display, id);
  XSetInputFocus(fl_display, id, RevertToPointerRoot, CurrentTime);
  XSync(fl_display, False);

  arguments.insert(arguments.begin(), "xdotool");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  int status = -1;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0) {
    waitpid(child, &status, 0);
  }
  if (status != 0) throw std::runtime_error("xdotool failed");
}

void TakeTurn(void*) {
  // The last turn's input may be about to close this very window.
  if (IsShown(g_turns.front().first)) Settle();
  if (!IsShown(g_turns.front().first)) return Fl::add_timeout(kPollSeconds, TakeTurn);
  g_turns.front().second();
  g_turns.pop_front();
  if (!g_turns.empty()) Fl::add_timeout(kPollSeconds, TakeTurn);
}

std::vector<Colour> Pixels(const std::string& window, const Rect& area) {
  XImage* image = XGetImage(fl_display, fl_xid(&Get(window)), area.x, area.y, area.width,
                            area.height, AllPlanes, ZPixmap);
  std::vector<Colour> pixels;
  for (int at = 0; at < area.width * area.height; ++at) {
    const auto rgb = static_cast<Colour>(XGetPixel(image, at % area.width, at / area.width));
    pixels.push_back(platform::Rgb(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF));
  }
  XDestroyImage(image);
  return pixels;
}

// The server holds no descriptor of the test's but the pipe on which it announces its display,
// since CTest waits for whatever holds a test's output. It dies with the thread that forked it on
// every path, by SIGKILL: it catches SIGTERM, and misses one that comes while it starts. This runs
// between fork and exec, so it makes only system calls, and none that the test kit's faults
// interpose: `nothing` is /dev/null, opened before the fork.
[[noreturn]] void BecomeServer(pid_t parent, int nothing, int announcement) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(1);  // The process ended before the line above took effect.
  for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(nothing, standard);
  dup2(announcement, kAnnouncement);
  close_range(kAnnouncement + 1, ~0U, 0);
  execlp("Xvfb", "Xvfb", "-displayfd", kAnnouncementText, "-screen", "0", "1024x768x24", "-dpi",
         "96", "-nolisten", "tcp", "-noreset", nullptr);
  _exit(1);
}

// Ends the server before the process, and reaps it, so that none is left for anybody else to reap.
// Nothing talks to the server once the process exits: no window outlives its test, and the
// toolkit's connection is never closed.
void EndServer() {
  if (getpid() != g_owner) return;
  kill(g_server, SIGKILL);
  waitpid(g_server, nullptr, 0);
}

}  // namespace

void Start() {
  static bool started = false;
  if (std::exchange(started, true)) return;

  const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
  int announcement[2];  // The server picks a free display, and writes its number here when ready.
  if (nothing == -1 || pipe(announcement) != 0) throw std::runtime_error("cannot prepare Xvfb");
  g_owner = getpid();
  g_server = fork();
  if (g_server == -1) throw std::runtime_error("cannot start Xvfb");
  if (g_server == 0) BecomeServer(g_owner, nothing, announcement[1]);
  std::atexit(EndServer);
  close(nothing);
  close(announcement[1]);
  std::string display = ":";
  for (char c = 0; read(announcement[0], &c, 1) == 1 && c != '\n';) display += c;
  close(announcement[0]);
  if (display == ":") throw std::runtime_error("Xvfb did not start");
  setenv("DISPLAY", display.c_str(), 1);
  Fl::option(Fl::OPTION_FNFC_USES_GTK, false);  // Its own file chooser is the one that we can see.
}

// Each round trip may bring events whose handling draws again.
void Settle() {
  for (int round = 0; round < 3; ++round) {
    XSync(fl_display, False);
    platform::PumpMessages();
  }
}

bool IsShown(const std::string& window) { return Find(window) != nullptr; }

void WhenShown(std::string window, std::function<void()> act) {
  if (g_turns.empty()) Fl::add_timeout(kPollSeconds, TakeTurn);
  g_turns.emplace_back(std::move(window), std::move(act));
}

std::vector<std::string> Labels(const std::string& window) {
  std::vector<std::string> labels;
  for (const Fl_Widget* widget : LabelledWidgets(window)) labels.emplace_back(widget->label());
  return labels;
}

void Click(const std::string& window, const std::string& label) {
  for (const Fl_Widget* widget : LabelledWidgets(window)) {
    if (widget->label() != label) continue;
    return Xdotool(window,
                   {"mousemove", "--window", std::to_string(fl_xid(&Get(window))),
                    std::to_string(widget->x() + widget->w() / 2),
                    std::to_string(widget->y() + widget->h() / 2), "click", "--delay", "0", "1"});
  }
  throw std::runtime_error("nothing is labelled " + label);
}

void Type(const std::string& window, const std::string& text) {
  Xdotool(window, {"type", "--delay", "0", "--", text});
}

void Press(const std::string& window, const std::string& key) { Xdotool(window, {"key", key}); }

int CountPixels(const std::string& window, const Rect& area, Colour colour) {
  return static_cast<int>(std::ranges::count(Pixels(window, area), colour));
}

void Photograph(const std::string& window, const std::string& name) {
  const auto folder = platform::EnvironmentValue("VARNIX_SCREENSHOTS");
  if (!folder) return;
  const Rect all = {0, 0, Get(window).w(), Get(window).h()};
  std::string picture = fmt::format("P6 {} {} 255\n", all.width, all.height);
  for (const Colour pixel : Pixels(window, all)) picture += Le32(pixel).substr(0, 3);
  WriteBytes(fs::path(*folder) / (name + ".ppm"), picture);
}

}  // namespace varnix::testkit::screen
