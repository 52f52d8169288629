// Posting 20,000 lines to the open batch dialog, against the same work in a bare FLTK browser.

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/fl_draw.H>
#include <fmt/format.h>

#include "bench/case.h"
#include "testkit/windows/screen.h"
#include "testkit/windows/windowed_host.h"
#include "varnix/batch_dialog.h"

namespace varnix::bench {
namespace {

std::vector<std::string> Lines() {
  std::vector<std::string> lines;
  for (int client = 1; client <= 20'000; ++client) {
    lines.push_back(fmt::format("Client {}: the return was calculated without errors", client));
  }
  return lines;
}

void Library(benchmark::State& state) {
  testkit::screen::Start();
  const testkit::WindowedHost host;
  const auto lines = Lines();
  CBatchProgressDlg dialog;
  if (!dialog.Create()) return state.SkipWithError("no dialog");
  testkit::screen::Settle();
  for (auto _ : state) {
    dialog.ClearLog();
    for (const std::string& line : lines) dialog.PostToLog(line.c_str());
    dialog.CheckForMessages();
  }
}

void Floor(benchmark::State& state) {
  testkit::screen::Start();
  const auto lines = Lines();
  Fl_Double_Window window(560, 420);
  Fl_Hold_Browser browser(16, 176, 528, 184);
  browser.textsize(13);
  window.end();
  window.show();
  window.wait_for_expose();
  for (auto _ : state) {
    browser.clear();
    for (const std::string& line : lines) {
      browser.add(line.c_str());
      fl_font(browser.textfont(), browser.textsize());
      benchmark::DoNotOptimize(fl_width(line.c_str()));
      browser.select(browser.size());
    }
    Fl::check();
  }
}

const Case kBatchLog("batch_log", 3, Library, Floor);

}  // namespace
}  // namespace varnix::bench
