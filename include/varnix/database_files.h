#pragma once

// Names of program and database files, and the creation of an empty database.

#include <cstdint>

#include "varnix/platform/api.h"

/// Names the skeleton of a database kind in `path` (24 bytes) and its suffix in `suffix` (5 bytes,
/// or null). True when the kind has a skeleton and `number` is below 10.
VARNIX_API bool BuildDbSkeletonSourceName(char* path, int kind, int number, char* suffix);

/// Always false. Older hosts still call it.
VARNIX_API bool GetDBFileName(int, char*, bool*, int, char, char*);

/// Names a module's program file in `path` (13 bytes), for the newest installed year up to `year`
/// (-1 for the current one). Types: 1 and 2 the dictionary in `language` and in the other one, 3
/// the program, 4 and 5 the FR and BI files, 14 the version file, which must exist.
VARNIX_API bool GetFileName(int type, char* path, int module, char language, const char*, int year,
                            int);

/// Whether `name` is that of a database or a return. `year` is -1 when the name has none, and
/// `kind` is set only by a name that tells it.
VARNIX_API bool IdentifyDbFile(const char* name, int* kind, int* year);

/// Creates an empty database with the engine that the firm uses. `error` becomes 40001002 when the
/// sibling library fails, and otherwise 0. When the firm uses Btrieve and that is not installed,
/// it tells the user and ends the process.
VARNIX_API bool MakeSkeletonFile(int kind, const char* path, const char*, bool overwrite,
                                 std::uint32_t* error);
