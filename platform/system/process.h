#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "varnix/platform/process_information.h"

namespace varnix::platform {

struct StartOptions {
  std::string workingFolder = {};  ///< Empty for the host's.
  bool hidden = false;
  /// Whether it gets the handles that the host has made inheritable. The layer's never are.
  bool inheritsHandles = false;
  HANDLE output = INVALID_HANDLE_VALUE;  ///< Takes the place of its standard output.
};

/// Another program, running in a session of its own. It runs on when this object goes.
class VARNIX_API Process {
 public:
  /// The first argument names the program, with or without ".exe", as for `FindOnSearchPath`. The
  /// others are only converted from the code page: pass paths through `PathForOtherPrograms`.
  static Result<Process> Start(const std::vector<std::string>& arguments,
                               const StartOptions& options = {});

  Process(Process&&) noexcept = default;
  Process& operator=(Process&&) = delete;
  ~Process();

  /// Waits for its end and returns its exit code, or 128 plus the signal that ended it.
  Result<std::uint32_t> Wait() const;

  /// Waits until it can take input. No program says so here, and a started one counts as ready.
  void WaitUntilReady(std::chrono::milliseconds /*patience*/) const {}

  /// Its ids, without handles.
  PROCESS_INFORMATION Identify() const { return {.dwProcessId = id_, .dwThreadId = id_}; }
  /// The same with new handles, which the caller closes.
  PROCESS_INFORMATION Share() const;

 private:
  Process(File handle, std::uint32_t id) : handle_(std::move(handle)), id_(id) {}

  File handle_;
  std::uint32_t id_;
};

}  // namespace varnix::platform
