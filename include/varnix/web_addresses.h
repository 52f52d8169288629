#pragma once

#include "varnix/platform/api.h"

/// The web address with this number (see docs/settings.md), French when the language is 'F'. Other
/// numbers give the program-update page, and a missing setting the empty text. The text is the
/// library's, and never changes.
VARNIX_API const char* GetVXURL(int number);
