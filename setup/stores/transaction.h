#pragma once

#include "setup/stores/store_file.h"
#include "varnix/setup_stores.h"

/// Reads and writes of a store's sections that no other process comes between. The file gets all of
/// the writes, at `Commit`, or none.
class CSetupIO::Transaction {
 public:
  explicit Transaction(CSetupIO& store)
      : store_(store), file_(varnix::setup::StoreFile::Lock(store.Path())) {}

  /// Whether the file could be opened. If not, everything below fails.
  explicit operator bool() const { return file_.ok(); }

  /// Whether the section was found.
  bool Read(int sectionIndex = 0) {
    const std::string tag = store_.SelectSection(sectionIndex);
    return file_ && store_.ReadSection(file_->text(), tag);
  }

  /// Takes the file's value of each counter that the host has not set.
  void KeepCounters(int sectionIndex) {
    const std::string tag = store_.SelectSection(sectionIndex);
    if (file_) store_.ReadSection(file_->text(), tag, true);
  }

  [[nodiscard]] bool Write(int sectionIndex = 0) {
    const std::string tag = store_.SelectSection(sectionIndex);
    const bool written = file_ && store_.WriteSection(file_->text(), tag);
    written_ |= written;
    return written;
  }

  /// Once the file holds the members, what the host set is stored.
  [[nodiscard]] bool Commit() {
    const bool committed = file_ && file_->Commit();
    if (committed && written_) store_.ForgetClaims();
    return committed;
  }

 private:
  CSetupIO& store_;
  varnix::platform::Result<varnix::setup::StoreFile> file_;
  bool written_ = false;
};
