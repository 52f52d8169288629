#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "varnix/platform/application.h"
#include "varnix/platform/window.h"

namespace varnix::testkit {

struct WindowMessage {
  unsigned id;
  WPARAM wParam = 0;
  LPARAM lParam = 0;

  friend bool operator==(const WindowMessage&, const WindowMessage&) = default;
};

/// A host application that records what the library shows and sends, and answers from a script. Its
/// main window belongs to the thread that constructs it.
class StandInHost : public CWinApp {
 public:
  using Handler = std::function<LRESULT(WPARAM, LPARAM)>;

  StandInHost();

  void SetProfileValue(const std::string& section, const std::string& key, std::string value);
  void SetString(unsigned id, std::string text);

  /// Answers a window message from now on. Those without a handler get 0.
  void OnMessage(unsigned id, Handler handler);
  /// Answers the next box that has no answer yet. Those without one get OK.
  void AnswerNextBox(platform::Answer answer);

  std::vector<WindowMessage> messages() const;
  std::vector<platform::MessageBox> boxes() const;
  std::vector<std::string> boxTexts() const;
  bool showsWaitCursor() const { return waitCursors_ > 0; }
  bool windowsEnabled() const { return modalWaits_ == 0; }

  std::optional<std::string> FindProfileValue(std::string_view section,
                                              std::string_view key) const override;
  std::optional<std::string> FindString(unsigned id) const override;
  platform::Answer DoMessageBox(const platform::MessageBox& box) override;
  void DoWaitCursor(bool waiting) override { waitCursors_ += waiting ? 1 : -1; }
  void EnableWindows(bool enabled) override { modalWaits_ += enabled ? -1 : 1; }

 private:
  class MainWindow : public CWnd {
   public:
    explicit MainWindow(StandInHost& host) : host_(host) {}
    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

   private:
    StandInHost& host_;
  };

  mutable std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, std::string> profile_;
  std::map<unsigned, std::string> strings_;
  std::map<unsigned, Handler> handlers_;
  std::deque<platform::Answer> answers_;
  std::vector<WindowMessage> messages_;
  std::vector<platform::MessageBox> boxes_;
  std::atomic<int> waitCursors_ = 0;
  std::atomic<int> modalWaits_ = 0;
  MainWindow mainWindow_{*this};
};

}  // namespace varnix::testkit
