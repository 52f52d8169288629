#pragma once

// The error log and the support switches. Safe on any thread.

#include "varnix/platform/api.h"

/// Appends a stamped line to log\VX#EVENT.TXT, under the working directory and under the data root.
/// A copy that cannot be written is skipped. The last argument has no effect.
VARNIX_API void LogError(int code, const char* message, int = 0);
VARNIX_API void LogError(const char* message, int = 0);

/// Looks `key` up in _morloconfig_.txt. Returns `value`, filled and cut to fit, or null with
/// `value` empty. Once a look finds no file, the process never looks again.
VARNIX_API char* GetMorloInternalConfig(const char* key, char* value, unsigned length);

/// Sets `*value` when the key says yes or no, and returns it: what it held is the default.
VARNIX_API bool GetMorloInternalConfig(const char* key, bool* value);
