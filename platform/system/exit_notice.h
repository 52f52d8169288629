#pragma once

#include <functional>

#include "varnix/platform/api.h"

namespace varnix::platform {

/// Calls `notice` when the host's main thread exits the process, before any library has begun to
/// take itself down; a static destructor comes too late for that. It works only when it is made on
/// that thread, and only while it lives.
class VARNIX_API ExitNotice {
 public:
  explicit ExitNotice(std::function<void()> notice);
  ExitNotice(const ExitNotice&) = delete;
  ExitNotice& operator=(const ExitNotice&) = delete;
  ~ExitNotice();

 private:
  std::function<void()> notice_;
};

}  // namespace varnix::platform
