#pragma once

// Moving settings between the setup record and its INI layers. The master dictionary in the working
// directory says which keyword is which field.

#include "varnix/platform/api.h"
#include "varnix/platform/handles.h"

/// The modes of `ReadWriteMorloINI`. Any other only loads the dictionary.
enum SetupBridgeMode : int {
  /// The record becomes the defaults, then the company layer, then the workgroup layer. This puts
  /// the module's folder at offset 5042, where the basic state expects the data root: the host puts
  /// the data root back before the basic state is read again.
  kBuildSetup = 0,
  /// Lays the user layer over the record, except for what the policy locks.
  kApplyUserLayer = 1,
  /// The user layer becomes whatever the record holds that the other layers do not give. With a
  /// tag, only that section is rewritten.
  kWriteUserLayer = 2,
  /// The tagged section's fields become the defaults.
  kResetSection = 5,
  /// The same, and then the company layer's values.
  kResetSectionToCompany = 6,
};

/// Runs one mode; `sectionTag` may be null. Returns 0, or 1 when any step failed, which is logged.
/// A missing dictionary also shows a message box.
VARNIX_API int ReadWriteMorloINI(HANDLE setupFile, int mode, const char* userId,
                                 const char* dataPath, int txMode, int year,
                                 const char* sectionTag);

/// Writes sections of the record to the current user's layer, up to the first null or empty tag.
/// With a null list, or a null first tag, it writes them all. Stops at a failure and returns 1.
VARNIX_API int CommitSetupToINI(const char* const* sectionTags);
