#pragma once

// Path utilities. Error numbers are those of Windows.

#include <cstdint>

#include "varnix/platform/api.h"
#include "varnix/platform/cstring.h"

/// Adds a final backslash (there must be room for it) or, with `add` 0, removes one. "C:" and "C:\"
/// stay as they are. Returns `path`.
VARNIX_API char* EndSlashPath(char* path, int add);

/// Collapses doubled backslashes, except the two that begin a network path.
VARNIX_API void TrimSlashPath(CString& path);

VARNIX_API bool IsDirectoryExists(const char* path);

/// Whether a file can be created in the folder of `path`; without a final backslash, `path` names a
/// file. `error` may be null. The second form first creates the folder's last level if need be.
VARNIX_API bool CanWriteToDirectory(const char* path, std::uint32_t* error);
VARNIX_API bool CanWriteToDirectoryEx(const char* path, std::uint32_t* error);

/// 0 when `path` can be reached and exists; otherwise the error, which is also logged.
VARNIX_API std::uint32_t CheckPathAvailability(const char* path, bool reconnect);

/// `shortPath` keeps its value when `longPath` does not exist.
VARNIX_API void ConvertLongToShortFileName(CString* longPath, CString* shortPath);

/// A module's data path from the host's profile; empty when it does not fit. Returns `buffer`.
VARNIX_API char* GetLongDataPath(unsigned module, char* buffer, int length);

/// Keeps `path`, after adding a final backslash to the caller's own text. Null, or a text of 260
/// characters or more, is ignored. Both return the kept path, which lives as long as the library.
VARNIX_API char* SetSupportFilePath(char* path);
VARNIX_API char* GetSupportFilePath();

/// 1 when `path` is one of the program's own files, by name or by content, and otherwise 0.
VARNIX_API int IsReservedFile(const char* path, bool showMessage);
