#pragma once

// The version files in the working directory. For the host's thread only.

#include <cstdint>

#include "varnix/platform/api.h"

/// The version number of a module's year (`kind` 1 to 4) or of the suite (0); 0, with `text`
/// untouched, when its file is missing or damaged. `text` may be null, and otherwise receives the
/// displayed version: up to 13 bytes, or up to 256 when `dates` asks for the two dates of T2.
VARNIX_API std::int16_t GetVXVersion(int kind, int year, char* text, bool dates);

/// Unscrambles `length` bytes of `kind` 7 and copies any other kind. Returns 0, or 1 with `plain`
/// untouched when an argument is unusable or the installation has no version-file key.
VARNIX_API int UnScrambleVersion(int kind, unsigned char* plain, const unsigned char* scrambled,
                                 int length);

/// The newest year, not after `year`, whose version file of `module` exists; 0 when there is none.
VARNIX_API int GetProgramYear(int year, int module);
