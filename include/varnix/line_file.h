#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "varnix/platform/api.h"

/// The lines of a setup store's file. Each change replaces the whole file under a lock.
///
/// When the policy encrypts the e-file global layer, that layer is held clear from the construction
/// of the process's first such object to the end of its last. If it cannot be deciphered, it cannot
/// be opened. Where the module has a security file, only a process that has signed in enciphers it.
class VARNIX_API CIniLineFileIO {
 public:
  static constexpr int kReadOnly = 1;

  CIniLineFileIO();
  CIniLineFileIO(const CIniLineFileIO&) = delete;
  CIniLineFileIO& operator=(const CIniLineFileIO&) = delete;
  ~CIniLineFileIO();

  /// Opens the file. In any mode but `kReadOnly` a missing one is created, with the tag line of the
  /// module whose number the mode is.
  bool Init(const char* path, int mode);

  /// A line that is not empty, cut to fit and without its end, and where in the file it begins. At
  /// the end the result is false and `offset` the file's length. A line without an end is not read.
  bool GetFirstLine(char* buffer, int size, int& length, std::int32_t& offset);
  bool GetNextLine(char* buffer, int size, int& length, std::int32_t& offset);

  /// Appends up to 511 characters and a CR.
  [[gnu::format(printf, 2, 3)]] bool AddLine(const char* format, ...);

  /// Removes the bytes from the offset `from` up to the offset `to`.
  bool RemoveSection(std::int32_t from, std::int32_t to);

 private:
  friend class CSetupIO;

  bool Reload();
  bool Change(const std::function<bool(std::string& text)>& edit);

  std::string path_;
  int mode_ = 0;
  bool open_ = false;
  std::string text_;  // The file as it was last read or written here.
  std::size_t position_ = 0;
};
