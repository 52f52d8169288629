#pragma once

#include "varnix/platform/api.h"

/// Whether some program opens files with this extension, which includes its dot.
VARNIX_API bool IsFileAssociation(const char* extension);

/// The same. `programName`, of 256 bytes, gets that program's name without folder and extension, or
/// the empty text.
VARNIX_API bool GetFileAssociation(const char* extension, char* programName);

/// Makes the host the program of every module's return files, from 1996 to two years after the
/// program year. After a failure, which is not reported, the former associations hold.
VARNIX_API void SetFileTypeAsociation();
