#include <condition_variable>
#include <memory>
#include <thread>

#include "frame/boundary.h"
#include "frame/switches.h"
#include "platform/messages.h"
#include "platform/system/exit_notice.h"
#include "portal/client/transport.h"
#include "services/event_log/event_line.h"
#include "services/event_log/event_queue.h"
#include "services/event_log/event_upload.h"
#include "varnix/event_log.h"

namespace varnix::services {
namespace {

using namespace std::chrono_literals;

constexpr auto kPassInterval = 2min;
constexpr auto kPatienceAtExit = 1s;
constexpr std::int64_t kSecondsBetweenUploads = 1;

// What the host's thread and the worker share. The logger runs while the queue is open.
struct Shared {
  EventQueue queue;

  std::mutex mutex;  // Guards what follows, and the opening and closing of the queue.
  std::condition_variable changed;
  bool working = false;
  // Raised when a stop has nothing more to wait for: the worker has ended, or is wanted again.
  std::shared_ptr<platform::Signal> settled = std::make_shared<platform::Signal>();
};

void MakePass(EventQueue& queue) {
  const auto state = queue.FlushEventQueue();
  if (state && queue.IsOpen() && EventStateTime() - state->lastUpload > kSecondsBetweenUploads) {
    SyncEventFiles(state->fileNumber, [&] { return queue.IsOpen(); });
  }
}

// After a stop it makes one last pass, however that goes, and ends.
void EventLogWorker(const std::shared_ptr<Shared>& shared) {
  const auto stopped = [&] { return !shared->queue.IsOpen(); };
  std::unique_lock lock(shared->mutex);
  for (;; shared->changed.wait_for(lock, kPassInterval, stopped)) {
    const bool lastPass = stopped();
    lock.unlock();
    frame::Guarded([&] { MakePass(shared->queue); });
    lock.lock();
    if (lastPass && stopped()) break;
  }
  shared->working = false;
  shared->settled->Raise();
  shared->changed.notify_all();
}

// While `Stop` waits, the host handles messages, and its handlers may start and stop in their turn.
class EventLogger {
 public:
  ~EventLogger() { Abandon(); }

  void Add(const AuditRecord& record) { shared_->queue.AddEventToQueue(EventLine(record)); }

  void Start() {
    if (shared_->queue.IsOpen()) return;
    if (!exitNotice_) exitNotice_.emplace([this] { Abandon(); });
    InitEventState();
    const std::scoped_lock lock(shared_->mutex);
    std::exchange(shared_->settled, std::make_shared<platform::Signal>())->Raise();
    // A worker that has not ended yet simply carries on.
    if (!shared_->working) {
      if (worker_.joinable()) worker_.join();
      worker_ = std::thread(EventLogWorker, shared_);
      shared_->working = true;
    }
    shared_->queue.SetOpen(true);
  }

  void Stop() {
    const auto settled = CloseQueue();
    frame::Guarded([&] { shared_->queue.FlushEventQueue(); });
    if (!worker_.joinable() || platform::IsServingCallFrom(worker_.get_id())) return;
    settled->Wait();
    const std::scoped_lock lock(shared_->mutex);
    if (!shared_->working && worker_.joinable()) worker_.join();
  }

 private:
  // For a host that exits without a stop. The worker gets a moment to finish and to write what is
  // queued. It may be waiting for that very host, and is then left behind with its share of the
  // state.
  void Abandon() {
    if (!worker_.joinable()) return;
    CloseQueue();
    std::unique_lock lock(shared_->mutex);
    const auto endsSoon = [&] {
      return shared_->changed.wait_for(lock, kPatienceAtExit, [&] { return !shared_->working; });
    };
    if (!endsSoon()) portal::CancelTransfersForExit();
    endsSoon() ? worker_.join() : worker_.detach();
  }

  std::shared_ptr<platform::Signal> CloseQueue() {
    const std::scoped_lock lock(shared_->mutex);
    shared_->queue.SetOpen(false);
    shared_->changed.notify_all();
    return shared_->settled;
  }

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::thread worker_;
  std::optional<platform::ExitNotice> exitNotice_;  // An upload needs its libraries intact.
};

EventLogger g_logger;

template <class Work>
void IfEnabled(Work work, std::source_location where = std::source_location::current()) {
  if (frame::IsSwitchOn("EnableEventLogging")) frame::Guarded(work, where);
}

}  // namespace
}  // namespace varnix::services

using namespace varnix::services;

void AddLogEvent(const AuditRecord& record) {
  IfEnabled([&] { g_logger.Add(record); });
}

void StartEventLoggingThread() {
  IfEnabled([] { g_logger.Start(); });
}

void StopEventLoggingThread() {
  IfEnabled([] { g_logger.Stop(); });
}

void EventLog(char*) {}
