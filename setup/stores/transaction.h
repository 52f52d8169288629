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

  [[nodiscard]] bool Write(int sectionIndex = 0) {
    const std::string tag = store_.SelectSection(sectionIndex);
    return file_ && store_.WriteSection(file_->text(), tag);
  }

  [[nodiscard]] bool Commit() const { return file_ && file_->Commit(); }

 private:
  CSetupIO& store_;
  varnix::platform::Result<varnix::setup::StoreFile> file_;
};
