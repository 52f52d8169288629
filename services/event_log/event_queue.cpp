#include "services/event_log/event_queue.h"

#include "platform/files/file_replacement.h"
#include "platform/files/file_system.h"
#include "services/event_log/event_folder.h"

namespace varnix::services {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kFinishedSize = 64000;

// Returns the file's new size. A true append could be cut short by a full disk or a crash, and
// event files are small, so the file is replaced whole.
platform::Result<std::size_t> AppendLines(const std::string& path, std::string_view lines) {
  const auto former = platform::ReadFile(path);
  if (!former && !platform::IsMissing(former.error())) return former.error();
  std::string contents = former.value_or("");
  if (!contents.empty() && !contents.ends_with('\n')) contents += kLineEnd;
  contents += lines;
  if (const auto written = platform::WriteFile(path, contents); !written) return written.error();
  return contents.size();
}

}  // namespace

void EventQueue::SetOpen(bool open) {
  const std::scoped_lock lock(mutex_);
  open_ = open;
}

bool EventQueue::IsOpen() const {
  const std::scoped_lock lock(mutex_);
  return open_;
}

void EventQueue::AddEventToQueue(std::string_view line) {
  const std::scoped_lock lock(mutex_);
  if (!open_) return;
  // Room first, so that a line never goes in without its end.
  lines_.reserve(lines_.size() + line.size() + kLineEnd.size());
  lines_.append(line).append(kLineEnd);
}

std::optional<EventState> EventQueue::FlushEventQueue() {
  const std::scoped_lock lock(flushing_);
  if (!IsOpen() && Waiting().empty()) return std::nullopt;
  const auto stateFile = EventStateFile::Lock();
  const auto state = stateFile ? stateFile->ReadEventState() : std::nullopt;
  const std::string lines = Waiting();
  if (!state || lines.empty()) return state;

  const auto size = AppendLines(GetEventLogFolder() + EventFileName(state->fileNumber), lines);
  if (!size) return state;
  Drop(lines.size());
  if (*size < kFinishedSize || state->fileNumber == INT32_MAX) return state;
  const EventState next = {state->lastUpload, state->fileNumber + 1};
  // A file is finished, and may be uploaded, only once every other process can know it.
  return stateFile->WriteEventState(next) ? next : state;
}

std::string EventQueue::Waiting() const {
  const std::scoped_lock lock(mutex_);
  return lines_;
}

void EventQueue::Drop(std::size_t size) {
  const std::scoped_lock lock(mutex_);
  lines_.erase(0, size);
}

}  // namespace varnix::services
