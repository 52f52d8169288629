// Naming and opening the file, and its header and index as the object keeps them.

#include "varnix/security_file.h"

#include "frame/basic_state.h"
#include "frame/boundary.h"
#include "platform/clock.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/path.h"
#include "setup/security/security_image.h"

using namespace varnix;
using namespace varnix::platform;
using namespace varnix::setup;
using frame::Guarded;

namespace {

constexpr int kOpenTries = 5;
constexpr std::chrono::seconds kOpenPause{1};
constexpr std::size_t kFormatInTag = 8;
constexpr std::string_view kNameSuffix = "SEC";

}  // namespace

cSecFile::cSecFile() {
  SetFileHeadDefault();
  SetUserDefault();
}

cSecFile::~cSecFile() { CloseFile(); }

bool cSecFile::Init(const char* folder, int txMode, int format) {
  txMode_ = txMode;
  format_ = format != 0 ? format : kCurrentFormat;
  if (folder == nullptr) return false;
  return Guarded(false, [&] {
    const std::string root = JoinPath(folder, "");
    Name(frame::ModuleFolder(root, txMode), frame::ModuleFile(kNameSuffix, root, txMode));
    return true;
  });
}

bool cSecFile::Init(const char* path) {
  if (path == nullptr) return false;
  return Guarded(false, [&] {
    Name(WorkingDirectory(), path);
    return true;
  });
}

void cSecFile::Name(std::string folder, std::string path) {
  folder_ = std::move(folder);
  if (EqualsNoCase(path, path_)) return;
  path_ = std::move(path);
  SetFileHeadDefault();
  SetUserDefault();
  CloseFile();
}

void cSecFile::SetFileHeadDefault() {
  std::ranges::fill(tag, '\0');
  Store(tag, kFormatInTag, format_);
  // The longest name reaches into the format number.
  Guarded([&] {
    CopyText(tag, frame::ModuleFileName(kNameSuffix, txMode_).substr(0, sizeof tag - 1));
  });

  header = {.format = format_,
            .length = sizeof header,
            .hostDefaults = {2, 2, 6, 10, 300},
            .hostFlag = 1};
  index.clear();
  loadedUserId = nullptr;
  requirement_ = kNotYetRead;
  headerRead_ = indexRead_ = false;
}

void cSecFile::SetUserDefault() {
  currentUser = {.preamble = {format_, sizeof currentUser}, .profile = {.accessBits = kFullAccess}};
  loadedUserId = nullptr;
}

bool cSecFile::OpenFile(bool create) {
  if (file_ != INVALID_HANDLE_VALUE) return true;
  return Guarded(false, [&] {
    if (!IsFolder(folder_) || (!create && !Exists(path_))) return false;
    for (int attempt = 0; attempt < kOpenTries; ++attempt) {
      auto file = File::Open(path_, Access::kReadWrite,
                             create ? Creation::kOpenOrCreate : Creation::kOpenExisting);
      if (file) {
        file_ = file->Release();
        return true;
      }
      Sleep(kOpenPause);
    }
    return false;
  });
}

bool cSecFile::CloseFile() {
  const File closing(std::exchange(file_, INVALID_HANDLE_VALUE));
  return true;
}

// Opens the file anew, since one that was left open may have been replaced.
std::optional<SecurityImage> cSecFile::Fetch() {
  CloseFile();
  if (!OpenFile(false)) return std::nullopt;
  auto bytes = FileView(file_).ReadAll();
  return bytes ? Image::Parse(std::move(*bytes)) : std::nullopt;
}

bool cSecFile::ReadFileHead() {
  if (headerRead_) return true;
  return Guarded(false, [&] {
    SetFileHeadDefault();
    const auto image = Fetch();
    if (!image) return false;
    FillField(tag, image->tag());
    header = image->header();
    TakeRequirement(image->header());
    return headerRead_ = true;
  });
}

void cSecFile::TakeRequirement(const SecurityHeader& stored) {
  std::ranges::copy(stored.masterPassword, header.masterPassword);
  const std::string_view master = FieldText(stored.masterPassword);
  storedMaster_ = master;
  requirement_ = master.empty() ? kRequired : kNotRequired;
  if (!master.empty()) SetFieldText(masterPassword, master);
}

int cSecFile::GetNeedForPW() {
  if (requirement_ == kNotYetRead) ReadFileHead();
  return requirement_;
}

int cSecFile::GetMasterPW(char* master) const {
  if (master == nullptr) return 0;
  std::memmove(master, masterPassword, sizeof masterPassword);
  return 1;
}

bool cSecFile::ReadIndex() {
  if (indexRead_) return true;
  return Guarded(false, [&] {
    loadedUserId = nullptr;
    const auto image = headerRead_ ? Fetch() : std::nullopt;
    if (image) TakeIndex(*image);
    return indexRead_;
  });
}

void cSecFile::TakeIndex(const Image& image) {
  index = storedIndex_ = image.index();
  header.userCount = image.header().userCount;
  header.indexOffset = image.header().indexOffset;
  indexRead_ = true;
}

bool cSecFile::HasIndex() { return ReadFileHead() && ReadIndex(); }

bool cSecFile::HasEntry(int position) const {
  return position >= 0 && position < header.userCount && position < std::ssize(index);
}

bool cSecFile::CreateIndex(int count) {
  indexRead_ = false;
  return Guarded(false, [&] {
    index.assign(std::max(count, 1), {});
    return true;
  });
}

bool cSecFile::ChangeIndexSize(int count) {
  if (count < 0) return false;
  return Guarded(false, [&] {
    index.resize(count);
    header.userCount = count;
    return true;
  });
}

bool cSecFile::SaveUserIndex(int position) {
  if (!HasEntry(position)) return false;
  index[position] = IndexEntryOf(currentUser, position);
  return indexRead_ = true;
}
