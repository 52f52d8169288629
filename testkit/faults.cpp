#include "testkit/faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <list>
#include <mutex>
#include <optional>
#include <utility>

#include "testkit/code_origin.h"

namespace varnix::testkit {
namespace {

struct ArmedFault {
  const ScopedFault* owner;
  Fault fault;
  int hits = 0;
};

std::mutex g_mutex;
std::list<ArmedFault> g_faults;
std::atomic<int> g_faultCount = 0;

constexpr std::int64_t kOff = -1;
std::atomic<std::int64_t> g_skippedNanoseconds = kOff;
std::atomic<std::int64_t> g_frozenTime = kOff;

std::string PathOf(const char* path) {
  std::error_code ignored;
  return std::filesystem::absolute(path, ignored);
}

std::string PathOf(int descriptor) {
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), ignored);
}

std::optional<Fault> Match(Calls call, const std::string& path) {
  // Pipes, sockets and terminals are the test's own business.
  if (!path.starts_with('/') || path.starts_with("/dev/")) return std::nullopt;
  const std::scoped_lock lock(g_mutex);
  for (auto& [owner, fault, hits] : g_faults) {
    if ((fault.calls & call) == 0 || path.find(fault.path) == std::string::npos) continue;
    if (hits == fault.times || fault.skip-- > 0) continue;
    Fault struck = fault;
    if (fault.effect == Effect::kTear) {
      fault.effect = Effect::kFail;
      ++fault.times;
    }
    ++hits;
    return struck;
  }
  return std::nullopt;
}

// Whether the call must fail. It may shorten `size`, or not return at all.
template <class Target>
bool Strikes(Calls call, Target target, std::size_t* size = nullptr) {
  thread_local bool busy = false;  // What a fault does by itself is not subject to faults.
  if (g_faultCount == 0 || std::exchange(busy, true)) return false;
  const auto fault = Match(call, PathOf(target));
  if (fault && fault->before) fault->before();
  busy = false;

  if (!fault || fault->effect == Effect::kNone) return false;
  if (fault->effect == Effect::kKill) raise(SIGKILL);
  if (fault->effect != Effect::kFail && size != nullptr) {
    *size = (*size + 1) / 2;
    return false;
  }
  errno = fault->error;
  return true;
}

}  // namespace

ScopedFault::ScopedFault(Fault fault) {
  const std::scoped_lock lock(g_mutex);
  g_faults.push_back({this, std::move(fault)});
  ++g_faultCount;
}

ScopedFault::~ScopedFault() {
  const std::scoped_lock lock(g_mutex);
  g_faults.erase(std::ranges::find(g_faults, this, &ArmedFault::owner));
  --g_faultCount;
}

int ScopedFault::hits() const {
  const std::scoped_lock lock(g_mutex);
  return std::ranges::find(g_faults, this, &ArmedFault::owner)->hits;
}

SkippedSleeps::SkippedSleeps() { g_skippedNanoseconds = 0; }
SkippedSleeps::~SkippedSleeps() { g_skippedNanoseconds = kOff; }

std::chrono::milliseconds SkippedSleeps::total() const {
  return std::chrono::milliseconds(g_skippedNanoseconds / 1'000'000);
}

FrozenClock::FrozenClock(std::int64_t seconds) { g_frozenTime = seconds; }
FrozenClock::~FrozenClock() { g_frozenTime = kOff; }

}  // namespace varnix::testkit

using namespace varnix::testkit;

#define REAL(name) reinterpret_cast<decltype(&::name)>(dlsym(RTLD_NEXT, #name))

#pragma GCC visibility push(default)
extern "C" {

int open(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = (flags & O_CREAT) != 0 ? va_arg(rest, mode_t) : 0;
  va_end(rest);
  // The thread sanitizer opens debug information in the middle of a report, where it sees no locks.
  // A look at the faults would raise a second report, which would wait for the first for ever.
  const bool exempt = IsCodeOf("/libtsan.", __builtin_return_address(0));
  return !exempt && Strikes(kOpens, path) ? -1 : REAL(open)(path, flags, mode);
}

ssize_t pread(int file, void* buffer, size_t size, off_t offset) {
  return Strikes(kReads, file, &size) ? -1 : REAL(pread)(file, buffer, size, offset);
}

ssize_t pwrite(int file, const void* bytes, size_t size, off_t offset) {
  return Strikes(kWrites, file, &size) ? -1 : REAL(pwrite)(file, bytes, size, offset);
}

ssize_t write(int file, const void* bytes, size_t size) {
  return Strikes(kWrites, file, &size) ? -1 : REAL(write)(file, bytes, size);
}

int ftruncate(int file, off_t size) noexcept {
  return Strikes(kWrites, file) ? -1 : REAL(ftruncate)(file, size);
}

off_t lseek(int file, off_t offset, int origin) noexcept {
  return Strikes(kSeeks, file) ? -1 : REAL(lseek)(file, offset, origin);
}

int fcntl(int file, int command, ...) {
  va_list rest;
  va_start(rest, command);
  void* argument = va_arg(rest, void*);
  va_end(rest);
  const bool locks = (command == F_OFD_SETLK || command == F_OFD_SETLKW) &&
                     static_cast<struct flock*>(argument)->l_type == F_WRLCK;
  return locks && Strikes(kLocks, file) ? -1 : REAL(fcntl)(file, command, argument);
}

int fsync(int file) { return Strikes(kSyncs, file) ? -1 : REAL(fsync)(file); }

int rename(const char* from, const char* to) noexcept {
  return Strikes(kRenames, to) ? -1 : REAL(rename)(from, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
              unsigned flags) noexcept {
  return Strikes(kRenames, to) ? -1 : REAL(renameat2)(fromFolder, from, toFolder, to, flags);
}

int unlink(const char* path) noexcept { return Strikes(kRemovals, path) ? -1 : REAL(unlink)(path); }

int nanosleep(const timespec* duration, timespec* left) {
  if (g_skippedNanoseconds == kOff) return REAL(nanosleep)(duration, left);
  g_skippedNanoseconds += duration->tv_sec * 1'000'000'000 + duration->tv_nsec;
  return 0;
}

time_t time(time_t* result) noexcept {
  const time_t now = g_frozenTime != kOff ? g_frozenTime.load() : REAL(time)(nullptr);
  if (result != nullptr) *result = now;
  return now;
}

}  // extern "C"
#pragma GCC visibility pop
