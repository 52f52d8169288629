#pragma once

#include <cstdint>

/// An open file. On Linux it is the descriptor: `HANDLE{open(...)}`.
enum class HANDLE : int {};
inline constexpr HANDLE INVALID_HANDLE_VALUE{-1};

/// What a seek on a `HANDLE` counts from.
inline constexpr int FILE_BEGIN = 0;
inline constexpr int FILE_CURRENT = 1;
inline constexpr int FILE_END = 2;

/// A window; `HWND{}` is none. Values are never reused, so a stale one is harmless.
enum class HWND : std::uintptr_t {};

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
