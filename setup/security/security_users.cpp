// Finding users and opening their records.

#include "frame/boundary.h"
#include "platform/text.h"
#include "setup/security/security_image.h"
#include "varnix/security_file.h"

using namespace varnix;
using namespace varnix::platform;
using namespace varnix::setup;
using frame::Guarded;

namespace {

// Whether the credentials, just deciphered, are those of `userId`. Nothing else shows a wrong key.
bool TerminateAndMatch(SecurityCredentials& credentials, std::string_view userId) {
  credentials.userId[kLongestCredential] = '\0';
  credentials.password[kLongestCredential] = '\0';
  credentials.masterPassword[kLongestMasterPassword] = '\0';
  return FieldText(credentials.userId) == userId;
}

// One stored record. Each key opens one part, in which the key of the other is found.
class RecordReader {
 public:
  RecordReader(const SecurityImage& image, std::int64_t offset, std::string_view userId)
      : image_(image), offset_(offset), userId_(userId.substr(0, kLongestCredential)) {}

  // `knownMaster` is empty unless the header has it.
  int OpenByPassword(std::string_view password, std::string_view knownMaster) {
    if (!ReadPreamble()) return cSecFile::kUnreadable;
    const bool opened =
        ReadSignIn(SignInKey(userId_, password)) &&
        ReadProfile(knownMaster.empty() ? FieldText(user_.signIn.masterPassword) : knownMaster);
    return opened ? cSecFile::kLoaded : cSecFile::kWrongPassword;
  }

  int OpenByMaster(std::string_view master) {
    if (!ReadPreamble() || !ReadProfile(master)) return cSecFile::kUnreadable;
    const bool opened =
        ReadSignIn(SignInKey(userId_, FieldText(user_.profile.credentials.password)));
    return opened ? cSecFile::kLoaded : cSecFile::kWrongPassword;
  }

  const SecurityUser& user() const { return user_; }

 private:
  bool ReadPreamble() {
    return image_.Holds(offset_, sizeof user_) &&
           image_.Read(offset_, WritableBytesOf(user_.preamble));
  }

  bool ReadSignIn(std::string_view key) {
    return image_.Read(offset_ + std::int64_t{offsetof(SecurityUser, signIn)},
                       WritableBytesOf(user_.signIn), key) &&
           TerminateAndMatch(user_.signIn, userId_);
  }

  bool ReadProfile(std::string_view key) {
    return image_.Read(offset_ + std::int64_t{offsetof(SecurityUser, profile)},
                       WritableBytesOf(user_.profile), key.substr(0, kLongestMasterPassword)) &&
           TerminateAndMatch(user_.profile.credentials, userId_);
  }

  const SecurityImage& image_;
  std::int64_t offset_;
  std::string_view userId_;
  SecurityUser user_{};
};

}  // namespace

int cSecFile::GetUserIndex(const char* userId) {
  if (userId == nullptr || (index.empty() && !HasIndex())) return -1;
  const int position = FindUser(index, TextOf(userId, kLongestCredential));
  return HasEntry(position) ? position : -1;
}

int cSecFile::GetUserNameFromIndex(const char* userId, char* name) {
  if (name == nullptr) return 0;
  const int position = GetUserIndex(userId);
  const std::string_view found =
      position >= 0 ? TextOf(index[position].name, sizeof(SecurityIndexEntry::name) - 1) : "";
  CopyText(name, found);
  return static_cast<int>(found.size());
}

bool cSecFile::IsConsistentAccess(const char* userId) {
  if (!HasIndex() || index.empty()) return false;
  return requirement_ == kNotRequired || std::ranges::any_of(index, [&](const auto& entry) {
           return entry.fullAccess != 0 &&
                  FieldText(entry.userId) != TextOf(userId, kLongestCredential);
         });
}

// The texts are copied before anything is read, because hosts pass the object's own members.

bool cSecFile::CheckMasterPWIsOK(const char* master) {
  if (master == nullptr) return false;
  return Guarded(false, [&] {
    const std::string key = master;
    const auto image = HasIndex() ? Fetch() : std::nullopt;
    for (int i = 0; image && HasEntry(i); ++i) {
      if (Decipher(*image, i, FieldText(index[i].userId), key, kByMasterPassword) == kLoaded) {
        return true;
      }
    }
    return false;
  });
}

int cSecFile::LoadUserRecord(const char* userId, const char* password, int mode) {
  const int code = Guarded(kUnreadable, [&] {
    return Load(std::string(TextOf(userId)), std::string(TextOf(password)), mode);
  });
  if (code != kLoaded) SetUserDefault();
  CloseFile();
  return code;
}

int cSecFile::Load(const std::string& userId, const std::string& password, int mode) {
  const auto image = HasIndex() ? Fetch() : std::nullopt;
  if (!image) return kUnreadable;
  const int position = GetUserIndex(userId.c_str());
  if (position < 0) {
    // The host may go on to add this user, under the master password that it gave.
    if (mode == kByMasterPassword && requirement_ == kRequired) {
      SetFieldText(masterPassword, password);
    }
    return kNoSuchUser;
  }
  if (mode == kByMasterPassword || !password.empty()) {
    return Decipher(*image, position, userId, password, mode);
  }
  if (requirement_ == kRequired) return kPasswordMissing;
  return Decipher(*image, position, userId, FieldText(masterPassword), kByMasterPassword);
}

bool cSecFile::ReadCurUser(int position, const char* userId, const char* password, int& code,
                           int mode) {
  code = Guarded(kUnreadable, [&] {
    const std::string id(TextOf(userId));
    const std::string key(TextOf(password));
    const auto image = HasIndex() && HasEntry(position) ? Fetch() : std::nullopt;
    return image ? Decipher(*image, position, id, key, mode) : kUnreadable;
  });
  if (code != kLoaded) SetUserDefault();
  return code == kLoaded;
}

// A wrong key leaves no trace: later writes would encipher with it.
int cSecFile::Decipher(const Image& image, int position, std::string_view userId,
                       std::string_view password, int mode) {
  RecordReader record(image, index[position].recordOffset, userId);
  const std::string_view knownMaster =
      requirement_ == kNotRequired ? FieldText(masterPassword) : "";
  const bool byMaster = mode == kByMasterPassword;
  const int code =
      byMaster ? record.OpenByMaster(password) : record.OpenByPassword(password, knownMaster);
  if (code != kLoaded) {
    SetUserDefault();
    return code;
  }
  currentUser = record.user();
  const SecurityCredentials& opened =
      byMaster ? currentUser.profile.credentials : currentUser.signIn;
  SetFieldText(masterPassword, FieldText(opened.masterPassword));
  loadedUserId = currentUser.signIn.userId;
  return kLoaded;
}
