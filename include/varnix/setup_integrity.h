#pragma once

// Noticing that something outside the program has damaged the setup record.

#include "varnix/platform/api.h"

/// Tests the canaries, the identity and the texts of the record, if the host's profile asks for it.
/// Damage is logged, audited and shown; from then on the answer is false without another test.
VARNIX_API bool CheckOpenSetupIntegrity();

/// Writes or tests the ten canaries, which exist since 2009. Returns how many could not be written,
/// or how many differ; a test gives the code of the last of those in `code`, which may be null.
VARNIX_API int ReadWriteSetupFileCanaries(bool write, unsigned* code);
VARNIX_API int InstallSetupFileCanaries();

/// Whether the user has been warned of damage. Once that is so, no further warning is shown.
VARNIX_API bool GetCorruptionReported();
VARNIX_API void SetCorruptionReported(bool reported);

/// When a user's layer has a backup, puts that in its place. A backup that fails to get there
/// stays.
VARNIX_API void RestoreInitBackupSnapshotIfItExists(const char* dataPath, int txMode,
                                                    const char* userId);
