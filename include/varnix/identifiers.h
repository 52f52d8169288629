#pragma once

// GUIDs, user ids and plan codes. The conversions zero-fill the rest of their `length` bytes of
// output, and fail for a number beyond 32 bits.

#include "varnix/platform/api.h"

/// A new GUID in 36 lower-case characters, valid until the next call; null when none can be made.
VARNIX_API char* NewGuid();

/// May convert in place. A failure empties `output`, unless that is the input.
VARNIX_API bool Base10ToBase32(const char* decimal, char* output, unsigned length);

/// Reads up to the first space. A failure empties `output`.
VARNIX_API bool Base32ToBase10(const char* base32, char* output, unsigned length);

/// A user id as a number. The special ids, such as ADM, are copied unchanged.
VARNIX_API bool UserId_4char_to_6digit(const char* userId, char* output, unsigned length);

/// The way back. A special id is copied unchanged too, but the result is then false.
VARNIX_API bool UserId_6digit_to_4char(const char* decimal, char* output, unsigned length);

/// A plan has a letter, a flag and a number. What is no plan gives 0, or a space for a letter.
VARNIX_API int PlanChar2Int(char letter);  ///< Letter to flag.
VARNIX_API char PlanInt2Char(int flag);    ///< Flag to letter.
VARNIX_API int PlanFlags2Int(int flag);    ///< Flag to number.
VARNIX_API int PlanInt2Flags(int number);  ///< Number to flag.

VARNIX_API bool IsQuebecForm(const char* formCode);
