#pragma once

#include <optional>
#include <string>

#include "frame/fixed_record_file.h"
#include "varnix/portal_cache.h"

namespace varnix::portal {

/// One file of the portal cache, with the upgrades that apply to it in the running module.
class CacheFile {
 public:
  static CacheFile Clients();
  /// `Record` is the yearly record of T1 or of T2; a new file gets the header that goes with it.
  template <class Record>
  static CacheFile Yearly(int year);

  bool IsMissing() const;

  /// Creates the file unless it exists. A failure shows when the file is used.
  const CacheFile& Created() const;

  /// Upgrades the file if it is old, then lets `work` use it as `FixedRecordFile::Use` does.
  template <class Work>
  auto Use(Work work) const {
    CheckVersion();
    return UseAsItIs(work);
  }

  /// `Use`, for work that writes. A yearly file is backed up before it is unlocked.
  template <class Work>
  platform::Status Change(Work work) const {
    return Use([&](const frame::FixedRecordFile& records) {
      const platform::Status changed = work(records);
      if (changed && year_) BackupYearlyFile(records);
      return changed;
    });
  }

  /// Brings an old file up to date. If that fails, the header tells the access that follows.
  void CheckVersion() const;

 private:
  CacheFile(std::string path, const frame::RecordFormat& format, std::optional<int> year);

  template <class Work>
  auto UseAsItIs(Work work) const {
    bool opened = false;
    auto outcome = frame::FixedRecordFile::Use(path_, format_, [&](const auto& records) {
      opened = true;
      return work(records);
    });
    if (!opened && outcome.error() == platform::Error::kInvalidData) NoteBadHeader();
    return outcome;
  }

  platform::Status UpgradeIfOld(const frame::FixedRecordFile& records) const;
  void NoteBadHeader() const;
  void BackupYearlyFile(const frame::FixedRecordFile& records) const;

  std::string path_;
  const frame::RecordFormat& format_;
  std::optional<int> year_;  // None for the client file.
};

inline bool IsOfficer(const OrbelClientInfo& client) { return client.officerLink[0] != '\0'; }

/// Whether any yearly header has failed its check since the library was loaded.
bool HasSeenCorruptYearlyFile();

}  // namespace varnix::portal
