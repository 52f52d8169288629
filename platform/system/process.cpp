#include "platform/system/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <mutex>
#include <new>

#include "platform/files/file_system.h"
#include "platform/files/native_path.h"
#include "platform/posix.h"
#include "platform/system/search_path.h"

namespace varnix::platform {
namespace {

// The system keeps an ended child until its parent has asked about it. Those that nobody waited for
// are asked about whenever another is let go.
struct Orphans {
  std::mutex mutex;
  std::vector<File> handles;
};

int WaitOn(const File& process, siginfo_t& end, int flags) {
  const auto descriptor = static_cast<id_t>(process.handle());
  return Uninterrupted([&] { return waitid(P_PIDFD, descriptor, &end, WEXITED | flags); });
}

bool IsGone(const File& process) {
  siginfo_t end{};
  return WaitOn(process, end, WNOHANG) != 0 || end.si_pid != 0;
}

// What a child does between its birth and the start of its program. Noting a step can fail only for
// want of memory.
class Preparation {
 public:
  Preparation() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
    // The signals that the host blocks or ignores are its own affair.
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes_, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes_, &signals);
    posix_spawnattr_setflags(&attributes_,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  Preparation(const Preparation&) = delete;
  Preparation& operator=(const Preparation&) = delete;
  ~Preparation() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }

  template <class Step, class... Arguments>
  void Add(Step step, Arguments... arguments) {
    if (step(&actions_, arguments...) != 0) throw std::bad_alloc();
  }

  Result<pid_t> Spawn(const std::string& program, std::vector<std::string> arguments) const {
    std::vector<char*> pointers(arguments.size() + 1);
    std::ranges::transform(arguments, pointers.begin(),
                           [](std::string& text) { return (text = ToNativeText(text)).data(); });
    pid_t id = 0;
    errno = posix_spawn(&id, program.c_str(), &actions_, &attributes_, pointers.data(), environ);
    if (errno != 0) return LastError();
    return id;
  }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

Status Prepare(Preparation& child, const StartOptions& options) {
  if (!options.workingFolder.empty()) {
    const auto folder = ToNativePath(options.workingFolder);
    if (!folder || !IsFolder(options.workingFolder)) return Error::kNotAFolder;
    child.Add(posix_spawn_file_actions_addchdir_np, folder->c_str());
  }
  for (int stream = STDIN_FILENO; options.hidden && stream <= STDERR_FILENO; ++stream) {
    child.Add(posix_spawn_file_actions_addopen, stream, "/dev/null", O_RDWR, 0);
  }
  if (options.output != INVALID_HANDLE_VALUE) {
    child.Add(posix_spawn_file_actions_adddup2, static_cast<int>(options.output), STDOUT_FILENO);
  }
  if (!options.inheritsHandles) {
    child.Add(posix_spawn_file_actions_addclosefrom_np, STDERR_FILENO + 1);
  }
  return {};
}

}  // namespace

Result<Process> Process::Start(const std::vector<std::string>& arguments,
                               const StartOptions& options) {
  if (arguments.empty() || arguments.front().empty()) return Error::kInvalidParameter;
  auto program = FindOnSearchPath(arguments.front());
  if (!program) program = FindOnSearchPath(arguments.front() + ".exe");
  if (!program) return Error::kFileNotFound;

  Preparation child;
  if (const Status prepared = Prepare(child, options); !prepared) return prepared.error();
  const auto id = child.Spawn(ToNativeText(FullPathForOtherPrograms(*program)), arguments);
  if (!id) return id.error();
  // Unlike its id, a descriptor can never come to mean another process. Without one the program
  // runs all the same, and it is the wait that fails.
  return Process(File(HANDLE{static_cast<int>(syscall(SYS_pidfd_open, *id, 0))}), *id);
}

Process::~Process() try {
  if (handle_.handle() == INVALID_HANDLE_VALUE) return;
  auto& orphans = Immortal<Orphans>();
  const std::scoped_lock lock(orphans.mutex);
  orphans.handles.push_back(std::move(handle_));
  std::erase_if(orphans.handles, IsGone);
} catch (const std::bad_alloc&) {
  return;
}

Result<std::uint32_t> Process::Wait() const {
  siginfo_t end{};
  if (WaitOn(handle_, end, 0) != 0) return LastError();
  return static_cast<std::uint32_t>(end.si_status + (end.si_code == CLD_EXITED ? 0 : 128));
}

PROCESS_INFORMATION Process::Share() const {
  const auto duplicate = [&] {
    return HANDLE{fcntl(static_cast<int>(handle_.handle()), F_DUPFD_CLOEXEC, 0)};
  };
  return {duplicate(), duplicate(), id_, id_};
}

}  // namespace varnix::platform
