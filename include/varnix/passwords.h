#pragma once

// A password of up to 31 characters as a scrambled field of 32 bytes, and the field of the setup
// record that holds the firm's master password in that form. Scrambling takes the installation's
// key material; without it, these functions change nothing.

#include <cstdint>

#include "varnix/platform/api.h"
#include "varnix/platform/handles.h"

/// Scrambles `clear` into `scrambled` and sets `*type` to 2, or goes the other way: type 0 is
/// copied, type 2 is unscrambled, which spoils `scrambled`, and any other type is left alone.
/// `keyCheck`, unless null, receives the check value of the key.
VARNIX_API void ScramblePasswordField(char* clear, char* scrambled, std::int32_t* type,
                                      bool scramble, std::int32_t* keyCheck = nullptr);

/// `clear` receives 32 bytes.
VARNIX_API bool ReadScrambledPassword(HANDLE setupFile, char* clear);
VARNIX_API bool WriteScrambledPassword(const char* password, HANDLE setupFile);

/// Stores the current user's password, or the empty text, in the 12 bytes of `password` and returns
/// that. `*required` learns whether passwords are required, if the security file can be read.
VARNIX_API char* GetCurrentPassword(char* password, bool* required);
