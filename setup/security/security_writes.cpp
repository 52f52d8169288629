// Every change to the file: take the lock, read it again, edit it in memory, replace it.

#include "frame/boundary.h"
#include "platform/clock.h"
#include "platform/files/file_replacement.h"
#include "platform/files/file_system.h"
#include "platform/files/lock_file.h"
#include "platform/text.h"
#include "setup/security/security_image.h"
#include "varnix/security_file.h"

using namespace varnix;
using namespace varnix::platform;
using namespace varnix::setup;
using frame::Guarded;

// Fails unless the header has been read. The object takes over the new header and index only once
// they are stored.
template <class Edit>
bool cSecFile::Rewrite(Edit edit) {
  if (!headerRead_) return false;
  return Guarded(false, [&] {
    const auto turn = LockFile::AcquireFor(path_);
    const auto stored = turn ? Fetch() : std::nullopt;
    if (!stored) return false;
    // Somebody else may have switched passwords on or off.
    if (FieldText(stored->header().masterPassword) != storedMaster_) {
      TakeRequirement(stored->header());
    }
    Image image = *stored;
    if (!edit(image)) return false;
    if (image.bytes() != stored->bytes() && !WriteFile(path_, image.bytes())) return false;
    if (FieldText(image.header().masterPassword) != storedMaster_) {
      TakeRequirement(image.header());
    }
    if (image.index() != stored->index()) TakeIndex(image);
    return true;
  });
}

void cSecFile::PutHeader(Image& image, Requirement requirement) const {
  SecurityHeader stored = header;
  SetFieldText(stored.masterPassword, requirement == kNotRequired ? FieldText(masterPassword) : "");
  image.SetHeader(tag, stored);
}

void cSecFile::PutCurrentUser(Image& image, int position) {
  SecurityCredentials& credentials = currentUser.profile.credentials;
  SetFieldText(currentUser.signIn.masterPassword, FieldText(masterPassword));
  SetFieldText(credentials.masterPassword, FieldText(masterPassword));

  const std::size_t offset = Image::RecordOffset(position);
  image.Write(offset, BytesOf(currentUser.preamble));
  image.Write(offset + offsetof(SecurityUser, signIn), BytesOf(currentUser.signIn),
              SignInKey(FieldText(credentials.userId), FieldText(credentials.password)));
  image.Write(offset + offsetof(SecurityUser, profile), BytesOf(currentUser.profile),
              FieldText(credentials.masterPassword));
}

// An index that was edited here knows nothing of what others have stored since.
bool cSecFile::PutIndex(Image& image) const {
  if (!indexRead_ || image.index() != storedIndex_ || header.userCount < 0 ||
      header.userCount > std::ssize(index)) {
    return false;
  }
  image.SetIndex({index.begin(), index.begin() + header.userCount});
  return true;
}

bool cSecFile::WriteFileHead() {
  return Rewrite([&](Image& image) {
    PutHeader(image, requirement_);
    return true;
  });
}

bool cSecFile::WriteIndex() {
  return Rewrite([&](Image& image) { return PutIndex(image); });
}

bool cSecFile::WriteCurUser(int position, const char*, const char*) {
  if (!HasEntry(position)) return false;
  return Rewrite([&](Image& image) {
    PutCurrentUser(image, position);
    return PutIndex(image);
  });
}

bool cSecFile::AddUpdateWriteCurUser() {
  ReadFileHead();
  const bool written = Rewrite([&](Image& image) {
    auto entries = image.index();
    int position = FindUser(entries, FieldText(currentUser.signIn.userId));
    if (position < 0) {
      position = static_cast<int>(entries.size());
      entries.emplace_back();
    }
    entries[position] = IndexEntryOf(currentUser, position);
    PutCurrentUser(image, position);
    image.SetIndex(std::move(entries));
    PutHeader(image, requirement_);
    return true;
  });
  CloseFile();
  return written;
}

bool cSecFile::DeleteUser(const char* userId) {
  if (userId == nullptr) return false;
  if (!ReadFileHead()) return Guarded(false, [&] { return !MayExist(path_); });

  const bool gone = Rewrite([&](Image& image) {
    auto entries = image.index();
    const int position = FindUser(entries, TextOf(userId, kLongestCredential));
    if (position < 0) return true;
    // The last user moves into the gap.
    const std::int32_t gap = entries[position].recordOffset;
    if (!image.CopyRecord(entries.back().recordOffset, gap)) return false;
    entries[position] = entries.back();
    entries[position].recordOffset = gap;
    entries.pop_back();
    image.SetIndex(std::move(entries));
    PutHeader(image, requirement_);
    return true;
  });
  CloseFile();
  return gone;
}

bool cSecFile::ChangeToPWNeeded(const char* master) {
  if (master == nullptr) return false;
  SetFieldText(masterPassword, TextOf(master, kLongestMasterPassword));
  ReadFileHead();
  const bool written = Rewrite([&](Image& image) {
    PutHeader(image, kRequired);
    return true;
  });
  CloseFile();
  return written;
}

bool cSecFile::ChangeToPWNotNeeded(const char* master) {
  if (master == nullptr) return false;
  ReadFileHead();
  const bool written = Rewrite([&](Image& image) {
    if (requirement_ == kNotRequired) return true;
    SetFieldText(masterPassword, TextOf(master, kLongestMasterPassword));
    PutHeader(image, kNotRequired);
    return true;
  });
  CloseFile();
  return written;
}

bool cSecFile::CreateNewFile(const char* folder, int txMode, int format, const char* master,
                             const char* userId, const char* firstText, const char* secondText,
                             int passwordsRequired) {
  path_.clear();
  if (master == nullptr || userId == nullptr || !Init(folder, txMode, format)) return false;
  SetFieldText(masterPassword, TextOf(master, kLongestMasterPassword));
  FillField(header.firstText, TextOf(firstText, sizeof header.firstText));
  FillField(header.secondText, TextOf(secondText, sizeof header.secondText));
  FillField(header.creatorId, TextOf(userId, sizeof header.creatorId));
  header.creationTime = static_cast<std::int32_t>(Now());
  SetFieldText(currentUser.signIn.userId, FieldText(header.creatorId));
  SetFieldText(currentUser.profile.credentials.userId, FieldText(header.creatorId));

  return Guarded(false, [&] {
    auto image = Image::Blank();
    if (!image) return false;
    PutCurrentUser(*image, 0);
    image->SetIndex({IndexEntryOf(currentUser, 0)});
    PutHeader(*image, passwordsRequired != 0 ? kRequired : kNotRequired);
    const auto turn = LockFile::AcquireFor(path_);
    if (!turn || !WriteFile(path_, image->bytes())) return false;
    TakeRequirement(image->header());
    TakeIndex(*image);
    return headerRead_ = true;
  });
}
