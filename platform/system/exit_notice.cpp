#include "platform/system/exit_notice.h"

#include <unistd.h>

#include <mutex>
#include <vector>

#include "platform/posix.h"

namespace varnix::platform {
namespace {

struct Notices {
  std::mutex mutex;
  std::vector<const std::function<void()>*> due;
};

// The first thing that `exit` does is to destroy the thread-local objects of its caller.
struct Herald {
  ~Herald() {
    auto& notices = Immortal<Notices>();
    const std::scoped_lock lock(notices.mutex);
    for (const auto* notice : notices.due) (*notice)();
  }
};

}  // namespace

ExitNotice::ExitNotice(std::function<void()> notice) : notice_(std::move(notice)) {
  // The end of any other thread is not that of the process.
  if (gettid() != getpid()) return;
  thread_local const Herald herald;
  auto& notices = Immortal<Notices>();
  const std::scoped_lock lock(notices.mutex);
  notices.due.push_back(&notice_);
}

ExitNotice::~ExitNotice() {
  auto& notices = Immortal<Notices>();
  const std::scoped_lock lock(notices.mutex);
  std::erase(notices.due, &notice_);
}

}  // namespace varnix::platform
