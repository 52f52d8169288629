#pragma once

#include <cstdint>

#include "varnix/platform/handles.h"

/// A process that was started. On Linux both handles are process descriptors, which `poll` finds
/// readable once it has ended, and the ids are equal.
struct PROCESS_INFORMATION {
  HANDLE hProcess = INVALID_HANDLE_VALUE;
  HANDLE hThread = INVALID_HANDLE_VALUE;
  std::uint32_t dwProcessId = 0;
  std::uint32_t dwThreadId = 0;
};

/// How a program shows itself. Here a hidden one is one without the host's terminal.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
