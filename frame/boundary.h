#pragma once

// The edge of the library. Every export whose work can throw, if only by allocating, does that work
// through `Guarded`, so no exception reaches a host.

#include <source_location>
#include <type_traits>
#include <utility>

namespace varnix::frame {

/// Writes the exception that is being handled to the error log.
void LogCurrentException(const std::source_location& where) noexcept;

/// What `work` returns, or `failure` when it throws.
template <class Work>
auto Guarded(std::invoke_result_t<Work> failure, Work&& work,
             std::source_location where = std::source_location::current()) noexcept {
  try {
    return std::forward<Work>(work)();
  } catch (...) {
    LogCurrentException(where);
    return failure;
  }
}

template <class Work>
  requires std::is_void_v<std::invoke_result_t<Work>>
void Guarded(Work&& work, std::source_location where = std::source_location::current()) noexcept {
  try {
    std::forward<Work>(work)();
  } catch (...) {
    LogCurrentException(where);
  }
}

}  // namespace varnix::frame
