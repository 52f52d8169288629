/*
 * Stands between a test and the library: the test stores settings, strings, handlers and answers,
 * and the library's window messages and boxes are recorded as they arrive. Messages come in
 * through `MainWindow::WindowProc` and boxes through `DoMessageBox`. One mutex guards all the
 * containers, and the getters return copies, which stay valid while recording goes on.
 */
#include "testkit/stand_in_host.h"

namespace varnix::testkit {
namespace {

// Returns a copy, so the result outlives the caller's lock. An empty stored value still differs
// from a missing one.
template <class Map>
std::optional<typename Map::mapped_type> Find(const Map& map, const typename Map::key_type& key) {
  const auto found = map.find(key);
  if (found == map.end()) return std::nullopt;
  return found->second;
}

}  // namespace

// The body runs after `mainWindow_` is constructed, so its handle can be passed on.
StandInHost::StandInHost() : CWinApp("Varnix") { SetMainWindow(mainWindow_.GetSafeHwnd()); }

void StandInHost::SetProfileValue(const std::string& section, const std::string& key,
                                  std::string value) {
  const std::scoped_lock lock(mutex_);
  profile_[{section, key}] = std::move(value);
}

void StandInHost::SetString(unsigned id, std::string text) {
  const std::scoped_lock lock(mutex_);
  strings_[id] = std::move(text);
}

void StandInHost::OnMessage(unsigned id, Handler handler) {
  const std::scoped_lock lock(mutex_);
  handlers_[id] = std::move(handler);
}

void StandInHost::AnswerNextBox(platform::Answer answer) {
  const std::scoped_lock lock(mutex_);
  answers_.push_back(answer);
}

std::vector<WindowMessage> StandInHost::messages() const {
  const std::scoped_lock lock(mutex_);
  return messages_;
}

std::vector<platform::MessageBox> StandInHost::boxes() const {
  const std::scoped_lock lock(mutex_);
  return boxes_;
}

std::vector<std::string> StandInHost::boxTexts() const {
  std::vector<std::string> texts;
  // `boxes` takes the lock; holding it here as well would deadlock.
  for (const platform::MessageBox& box : boxes()) texts.push_back(box.text);
  return texts;
}

std::optional<std::string> StandInHost::FindProfileValue(std::string_view section,
                                                         std::string_view key) const {
  const std::scoped_lock lock(mutex_);
  return Find(profile_, {std::string(section), std::string(key)});
}

std::optional<std::string> StandInHost::FindString(unsigned id) const {
  const std::scoped_lock lock(mutex_);
  return Find(strings_, id);
}

platform::Answer StandInHost::DoMessageBox(const platform::MessageBox& box) {
  const std::scoped_lock lock(mutex_);
  boxes_.push_back(box);
  // Never waits for an answer: the box is recorded, and an empty queue means OK.
  if (answers_.empty()) return platform::Answer::kOk;
  const platform::Answer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

LRESULT StandInHost::MainWindow::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  std::unique_lock lock(host_.mutex_);
  host_.messages_.push_back({message, wParam, lParam});
  // The copied handler stays usable even if `OnMessage` replaces it during the call.
  const auto handler = Find(host_.handlers_, message);
  lock.unlock();  // A handler calls back into the library, and the library into the host.
  return handler ? (*handler)(wParam, lParam) : 0;
}

}  // namespace varnix::testkit
