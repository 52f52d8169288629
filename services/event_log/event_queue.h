#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "services/event_log/event_state.h"

namespace varnix::services {

/// The lines that wait to be written. Safe on any thread.
class EventQueue {
 public:
  /// A closed queue drops what it is given. It is closed at first.
  void SetOpen(bool open);
  bool IsOpen() const;

  void AddEventToQueue(std::string_view line);

  /// Moves the lines to the current event file, all of them or none, and returns the folder's
  /// state. None when that cannot be read, or when the queue is closed and empty.
  std::optional<EventState> FlushEventQueue();

 private:
  std::string Waiting() const;
  void Drop(std::size_t size);

  std::mutex flushing_;       // Held through a flush, which may wait for other processes.
  mutable std::mutex mutex_;  // Guards what follows, and is never held across a wait.
  bool open_ = false;
  std::string lines_;  // As the file will hold them.
};

}  // namespace varnix::services
