#pragma once

// Faults from outside. A program that links this file has its own `write`, `rename` and so on,
// which the library then calls in place of the C library's. They pass each call on until told
// otherwise.

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>

namespace varnix::testkit {

/// Kinds of system call, to be combined with `|`.
enum Calls : unsigned {
  kOpens = 1 << 0,
  kReads = 1 << 1,
  kWrites = 1 << 2,  ///< Truncations too.
  kSeeks = 1 << 3,
  kSyncs = 1 << 4,
  kRenames = 1 << 5,
  kRemovals = 1 << 6,
  kLocks = 1 << 7,  ///< Exclusive ones.
  kStores = kWrites | kSyncs | kRenames,
};

enum class Effect {
  kFail,   ///< The call does nothing and reports `error`.
  kShort,  ///< A read or write moves half of its bytes.
  kTear,   ///< A write moves half of its bytes and the next call fails, as when a disk fills up.
  kKill,   ///< The process dies before the call.
  kNone,   ///< The call goes through, after `before`.
};

inline constexpr int kAlways = INT_MAX;

struct Fault {
  unsigned calls;
  /// Only calls on a file whose full path holds this text; for a rename, the new path. A file that
  /// is being replaced is written under a name that ends in ".tmp".
  std::string path = {};
  int skip = 0;  ///< So many of those calls go through first.
  int times = 1;
  Effect effect = Effect::kFail;
  int error = EIO;
  /// Runs at each hit, to let something happen at just that moment.
  std::function<void()> before = {};
};

/// Keeps a fault in force, on every thread, while it lives. Several may be in force at once.
class ScopedFault {
 public:
  explicit ScopedFault(Fault fault);
  ScopedFault(const ScopedFault&) = delete;
  ScopedFault& operator=(const ScopedFault&) = delete;
  ~ScopedFault();

  /// How many calls it has struck.
  int hits() const;
};

/// While it lives, sleeps return at once and are added up.
class SkippedSleeps {
 public:
  SkippedSleeps();
  ~SkippedSleeps();

  std::chrono::milliseconds total() const;
};

/// While it lives, `time` answers with this many seconds since 1970.
class FrozenClock {
 public:
  explicit FrozenClock(std::int64_t seconds);
  ~FrozenClock();
};

}  // namespace varnix::testkit
