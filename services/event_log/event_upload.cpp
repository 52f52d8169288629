#include "services/event_log/event_upload.h"

#include <tuple>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/text.h"
#include "services/event_log/event_folder.h"
#include "services/event_log/event_state.h"
#include "varnix/portal_uploads.h"

namespace varnix::services {
namespace {

// The right to upload. It is the lock that counts and not the file, so a file that was left by a
// process that died stands in nobody's way.
class EventSyncLockFile {
 public:
  explicit EventSyncLockFile(const std::string& folder)
      : path_(folder + "_sync-with-orbel.tmp"),
        file_(platform::File::Open(path_, platform::Access::kReadWrite,
                                   platform::Creation::kOpenOrCreate)),
        held_(file_ && file_->TryLock({0, 1}) && file_->IsAt(path_)) {}
  EventSyncLockFile(const EventSyncLockFile&) = delete;
  EventSyncLockFile& operator=(const EventSyncLockFile&) = delete;

  // Removed while still locked: whoever is granted the lock next finds that it is on a dead file.
  ~EventSyncLockFile() {
    if (held_) std::ignore = platform::RemoveFile(path_);
  }

  bool held() const { return held_; }

 private:
  std::string path_;
  platform::Result<platform::File> file_;
  bool held_;
};

bool UploadEventFile(const std::string& path) {
  const auto contents = platform::ReadFile(path);
  if (!contents) return false;
  std::vector<std::string> lines;
  for (const std::string_view line : platform::Split(*contents, '\n')) {
    if (const auto event = platform::TrimRight(line); !event.empty()) lines.emplace_back(event);
  }
  return UploadVarnixEvents(lines);
}

// The state is read again, since others may have finished more files meanwhile.
void RecordUpload(std::int32_t time) {
  const auto file = EventStateFile::Lock();
  if (const auto state = file ? file->ReadEventState() : std::nullopt) {
    std::ignore = file->WriteEventState({time, state->fileNumber});
  }
}

}  // namespace

void SyncEventFiles(std::int32_t currentNumber, const std::function<bool()>& goOn) {
  if (currentNumber == 0) return;
  const std::string folder = GetEventLogFolder();
  const EventSyncLockFile lock(folder);
  if (!lock.held()) return;

  std::int32_t uploadTime = 0;
  for (const std::string& name : platform::ListFolder(folder).value_or({})) {
    if (!goOn()) return;
    const bool finished = EventFileNumber(name).value_or(currentNumber) < currentNumber;
    if (!finished || !UploadEventFile(folder + name)) continue;
    uploadTime = EventStateTime();
    // A file that cannot be moved is sent again, which is better than not at all.
    std::ignore = platform::RenameFile(folder + name, GetEventArchiveFolder() + name);
  }
  if (uploadTime > 0 && goOn()) RecordUpload(uploadTime);
}

}  // namespace varnix::services
