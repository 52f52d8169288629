#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/files/file.h"

namespace varnix::services {

struct EventState {
  std::int32_t lastUpload;  ///< Seconds since 1970.
  std::int32_t fileNumber;  ///< Of the event file that takes new lines. Lower ones are finished.
};

/// The time now, as the state file holds times.
std::int32_t EventStateTime();

/// The state file, locked and read. While the object lives, nobody else changes it or the current
/// event file.
class EventStateFile {
 public:
  /// Waits for the lock without limit.
  static platform::Result<EventStateFile> Lock(
      platform::Creation creation = platform::Creation::kOpenExisting);

  /// What it held when it was locked; none when that is not a valid state.
  std::optional<EventState> ReadEventState() const;

  /// After a failure the former state still holds.
  platform::Status WriteEventState(const EventState& state) const;

 private:
  EventStateFile(platform::File file, std::string text)
      : file_(std::move(file)), text_(std::move(text)) {}

  platform::File file_;
  std::string text_;
};

/// Writes a new state file unless there is a valid one.
void InitEventState();

}  // namespace varnix::services
