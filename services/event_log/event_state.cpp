#include "services/event_log/event_state.h"

#include <fmt/format.h>

#include <tuple>

#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "platform/text.h"
#include "services/event_log/event_folder.h"

namespace varnix::services {
namespace {

using platform::Status;

constexpr std::string_view kTag = "v1.0.0";
constexpr platform::ByteRange kLockedBytes = {0, 1000};
constexpr std::size_t kTooLong = 1024;

std::string_view TakeToken(std::string_view& text) {
  text = platform::TrimLeft(text);
  const std::string_view token = text.substr(0, text.find_first_of(platform::kWhiteSpace));
  text.remove_prefix(token.size());
  return token;
}

// A number in use would strand the file that has it, or replace its namesake in the archive. So
// there is none when a folder cannot be listed.
std::optional<std::int32_t> FirstUnusedNumber() {
  const std::string folder = GetEventLogFolder();
  std::int32_t highest = -1;
  // In this order, a file that is archived meanwhile is seen at least once.
  for (const std::string& place : {folder, folder + "archive"}) {
    const auto names = platform::ListFolder(place);
    if (!names && !platform::IsMissing(names.error())) return std::nullopt;
    for (const std::string& name : names.value_or({})) {
      const auto number = EventFileNumber(name);
      if (number && *number < INT32_MAX) highest = std::max(highest, *number);
    }
  }
  return highest + 1;
}

}  // namespace

std::int32_t EventStateTime() {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(platform::Now(), 0, INT32_MAX));
}

platform::Result<EventStateFile> EventStateFile::Lock(platform::Creation creation) {
  auto file = platform::File::Open(GetEventLogFolder() + "master.log", platform::Access::kReadWrite,
                                   creation);
  if (!file) return file.error();
  if (const Status locked = file->Lock(kLockedBytes); !locked) return locked.error();
  std::string text(kTooLong, '\0');
  const auto size = file->ReadAt(0, text);
  if (!size) return size.error();
  text.resize(*size);
  return EventStateFile(std::move(*file), std::move(text));
}

std::optional<EventState> EventStateFile::ReadEventState() const {
  std::string_view rest = text_;
  if (rest.size() >= kTooLong || TakeToken(rest) != kTag) return std::nullopt;
  const auto lastUpload = ParseDigits(TakeToken(rest));
  const auto fileNumber = ParseDigits(TakeToken(rest));
  if (!lastUpload || !fileNumber || !TakeToken(rest).empty()) return std::nullopt;
  return EventState{*lastUpload, *fileNumber};
}

// The lock lies on this very file, so it is written in place.
Status EventStateFile::WriteEventState(const EventState& state) const {
  // Blanks cover the end of a longer state, which would otherwise run on as part of the number.
  const std::string former = ReadEventState() ? text_ : "";
  const std::string text = fmt::format(
      "{:<{}}", fmt::format("{} {} {}", kTag, state.lastUpload, state.fileNumber), former.size());

  Status status = former.empty() ? file_.Truncate(0) : Status();
  if (status) status = file_.WriteAt(0, text);
  if (status) status = file_.Sync();
  if (!status && file_.WriteAt(0, former)) std::ignore = file_.Truncate(former.size());
  return status;
}

void InitEventState() {
  const auto file = EventStateFile::Lock(platform::Creation::kOpenOrCreate);
  if (!file || file->ReadEventState()) return;
  if (const auto number = FirstUnusedNumber()) {
    std::ignore = file->WriteEventState({EventStateTime(), *number});
  }
}

}  // namespace varnix::services
