#pragma once

// The suite's sibling library, as far as the utility library uses it.

#include <cstdint>
#include <string>

#include "varnix/platform/api.h"

/// Fills `digest` with `digestLength` bytes that depend only on the `length` bytes of `text`
/// (SHAKE256). Should the digest be unavailable it throws, since a wrong key would destroy files.
VARNIX_API void GenHash(const char* text, int length, char* digest, int digestLength);

/// Appends a system event to VXAUDIT.LOG in the working directory: the time, the four numbers and
/// the text, separated by tabs. Failures are not reported.
VARNIX_API void VXAudit_RecordSysEvent(int code, int detail1, int detail2, int detail3,
                                       const char* text) noexcept;

/// Creates an empty database of a kind, for engine 2 (Btrieve) or 4 (flat file). Returns 0, or the
/// system's error number.
VARNIX_API int VXFlat_CreateDB(const char* path, int kind, int engine, bool failIfExists) noexcept;

/// Knows where a tax module keeps its clients' files: in one folder per year, named by the year.
class VARNIX_API CVXFileDir {
 public:
  /// The host names its module's folder before it starts the utility library.
  void SetModuleFolder(const char* folder);

  /// The oldest and the newest year that has a folder; both 0 when there is none.
  void GetInstalledYears(std::int32_t* first, std::int32_t* last) const;

  /// The full path of a client's file, or the empty text when it does not fit.
  void GetClientFilePath(char* path, int size, std::int32_t clientNumber, int year) const;

 private:
  std::string moduleFolder_;
};

/// Never null.
extern VARNIX_API CVXFileDir* g_pCVXFileDir;
