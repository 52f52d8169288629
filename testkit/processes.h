#pragma once

// Other users of the same data folder. Each is a fork of this process, so start them before any
// thread, and let them report through their exit code and the files that they write.

#include <functional>
#include <vector>

namespace varnix::testkit {

/// The exit code of a process that `SIGKILL` ended.
inline constexpr int kKilled = 128 + 9;

/// Runs `work` in a new process and returns its exit code: what `work` returns, or 128 plus the
/// signal that ended it.
int RunInProcess(const std::function<int()>& work);

/// The same in `count` processes that start together. Each gets its index.
std::vector<int> RunInProcesses(int count, const std::function<int(int)>& work);

}  // namespace varnix::testkit
