#pragma once

// For the platform layer's own sources: the habits of the POSIX calls underneath it.

#include <cerrno>

#include "platform/status.h"

namespace varnix::platform {

/// `errno` as the layer's error.
Error LastError();

/// The outcome of a call that answers -1 and sets `errno` when it fails.
inline Status Check(long result) { return result == -1 ? LastError() : Error::kNone; }

/// Repeats `call` while a signal interrupts it.
template <class Call>
auto Uninterrupted(Call call) {
  auto result = call();
  while (result == -1 && errno == EINTR) result = call();
  return result;
}

/// The process's one `T`, never destroyed: threads may still use the layer while the host exits.
template <class T>
T& Immortal() {
  static T& instance = *new T;
  return instance;
}

}  // namespace varnix::platform
