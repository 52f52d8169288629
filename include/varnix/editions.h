#pragma once

// The editions that the suite builds for certain firms, known by the host's `HostData`.

#include "varnix/platform/api.h"

/// Whether this is the edition `kind`: 1 that of one customer number, 2 and 3 Quenby, 4 Quenby's
/// head office, 5 Quenby, 6 Dunmarrow, 7 an SDK user, 8 Tessaly, 9 Quillbase. For all but 1 and 5,
/// a switch overrules the host's record (see docs/host.md).
VARNIX_API bool IsCustomVersion(int kind);
VARNIX_API bool IsQuenbyVersion();
VARNIX_API bool IsQuenbyHeadOfficeVersion();

/// The two lookups of `GetMorloInternalConfig`, in _DM_varnix_config_.txt.
VARNIX_API char* GetDunmarrowConfig(const char* key, char* value, unsigned length);
VARNIX_API bool GetDunmarrowConfig(const char* key, bool* value);

/// True for T1 from 2024 on, and for T3 from 2025 on.
VARNIX_API bool UseFullPDF();

/// Has no effect. Older hosts still call it.
VARNIX_API void InternetDenied();
