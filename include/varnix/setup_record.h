#pragma once

// Fields of the setup record, by offset and length. Safe on any thread.

#include <cstdint>

#include "varnix/platform/api.h"
#include "varnix/platform/handles.h"

/// Reads or writes one field, with the retries of `lSeekReadOrWrite`; the file pointer is neither
/// used nor moved. Returns 0 for success, which includes having no setup file, and 1 for failure.
VARNIX_API int rwSetup(std::int32_t offset, void* buffer, int length, bool write);

/// Seeks from `moveMethod`, then writes (`write` is 1) or reads. Each step is tried up to six
/// times, a second apart, and trouble is logged. A read that meets the end of the file succeeds, as
/// does any call with an invalid handle. Returns 1 for success and 0 for failure.
VARNIX_API int lSeekReadOrWrite(std::int32_t offset, void* buffer, int length, HANDLE file,
                                int write, int moveMethod);

/// The same on a descriptor of the C runtime, with one try. Here a short read is a failure.
VARNIX_API int lSeekReadOrWrite(std::int32_t offset, void* buffer, int length, int descriptor,
                                int write, int origin);

/// Reads or writes the low 16 bits of up to 100 blocked keyword numbers. Every entry is tried;
/// returns 1 when all succeeded and 0 otherwise.
VARNIX_API int ReadWriteBlockedKeywords(int* keywords, int count, bool write);
