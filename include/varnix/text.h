#pragma once

// Text conversions. Narrow text is Windows-1252.

#include <string>

#include "varnix/platform/api.h"

/// Whether the setup record may hold `character` in a text.
VARNIX_API bool IsValidSetupCharacter(unsigned char character);

/// Tests a text that ends at a NUL, at a CR or LF if `lineEnd`, or after `length` characters; the
/// last of these is a failure if `mustEnd`.
VARNIX_API bool IsValidSetupString(const char* text, unsigned length, bool mustEnd, bool lineEnd);

/// Convert in place between the program's own OEM characters and Windows-1252, and return `text`.
VARNIX_API unsigned char* vxTranslateOEM2ANSI(unsigned char* text);
VARNIX_API unsigned char* vxTranslateANSI2OEM(unsigned char* text);
VARNIX_API void vxTranslateCharOEM2ANSI(unsigned char* character);

/// Copies at most `count` characters, cut to fit and terminated. Returns 0, or EINVAL.
VARNIX_API int vxstrncpy_s(char* destination, unsigned size, const char* source, unsigned count);

/// Up to 999 characters of the host's string `id`, valid until the next call; empty without one.
VARNIX_API char* pszExtractString(int id);

VARNIX_API std::wstring string2wstring(const std::string& text);

/// The result ends with a NUL that counts towards its size. What has no narrow form becomes '?'.
VARNIX_API std::string wstring2string(const std::wstring& text);
