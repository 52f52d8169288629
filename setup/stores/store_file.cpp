#include "setup/stores/store_file.h"

#include "platform/files/file_replacement.h"
#include "platform/files/file_system.h"
#include "setup/layers/layer_text.h"
#include "setup/stores/global_layer.h"

namespace varnix::setup {
namespace {

using platform::Access;
using platform::Error;
using platform::IsMissing;
using platform::Result;

Result<std::string> ReadWith(const std::string& path, Access access) {
  const auto file = platform::File::Open(path, access);
  return file ? file->ReadAll() : file.error();
}

}  // namespace

Result<StoreFile> StoreFile::Lock(const std::string& path, int module) {
  if (path.empty()) return Error::kPathNotFound;
  auto turn = platform::LockFile::AcquireFor(path);
  if (!turn) return turn.error();
  // An empty file in the place of an enciphered one would later be enciphered over it.
  if (IsSealed(path) && !Unseal(path)) return Error::kAccessDenied;

  auto text = platform::ReadFile(path);
  if (!text && !IsMissing(text.error())) return text.error();
  StoreFile file(std::move(*turn), path);
  if (text) file.stored_ = std::move(*text);
  file.text_ = file.stored_.value_or(TagLine(module));
  return file;
}

Result<std::string> StoreFile::Read(const std::string& path, Access access, int module) {
  // Files are only ever replaced whole, so reading one that is there takes no lock. One that is
  // being enciphered is closed to others, and then gone: the lock waits for the end of that.
  if (!IsSealed(path)) {
    auto text = ReadWith(path, access);
    const bool awaited = IsMissing(text.error()) && (access != Access::kRead || IsSealed(path));
    if (!awaited && text.error() != Error::kSharingViolation) return text;
  }
  auto file = Lock(path, module);
  if (!file) return file.error();
  if (const auto created = file->Commit(); !created) return created.error();
  return std::move(file->text_);
}

platform::Status StoreFile::Commit() const {
  return text_ == stored_ ? platform::Status() : platform::WriteFile(path_, text_);
}

}  // namespace varnix::setup
