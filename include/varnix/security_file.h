#pragma once

// A module's users, their passwords and the firm's master password.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "varnix/platform/api.h"
#include "varnix/platform/handles.h"

struct SecurityHeader {
  std::int32_t format;
  std::int32_t length;
  char reserved8[80];
  char firstText[52];  ///< This text and the next two may fill their fields, without a NUL.
  char secondText[8];
  char creatorId[12];
  char masterPassword[32];  ///< Empty when passwords are required.
  std::int32_t creationTime;
  std::int32_t indexOffset;
  std::int32_t hostDefaults[5];
  std::int32_t userCount;
  std::int32_t hostFlag;
  char reserved228[196];
};

struct SecurityCredentials {
  char userId[12];
  char password[12];
  char masterPassword[32];
};

/// Three parts, each under a key of its own.
struct SecurityUser {
  /// Under the installation's key.
  struct Preamble {
    std::int32_t format;
    std::int32_t length;
  } preamble;

  /// Under the user's id and password, which thus lead to the master password.
  SecurityCredentials signIn;

  /// Under the master password, which thus leads to every user's password.
  struct Profile {
    SecurityCredentials credentials;
    char hostData120[120];
    std::uint16_t accessBits;  ///< All set for full access.
    char hostData242[2];
    char name[31];
    char hostData275[317];  ///< The index overwrites the final 12 bytes of the last user's.
  } profile;
};

struct SecurityIndexEntry {
  char userId[12];
  char name[31];
  char fullAccess;
  std::int32_t recordOffset;

  friend bool operator==(const SecurityIndexEntry&, const SecurityIndexEntry&) = default;
};

static_assert(sizeof(SecurityHeader) == 424 && offsetof(SecurityHeader, masterPassword) == 160);
static_assert(offsetof(SecurityHeader, indexOffset) == 196);
static_assert(offsetof(SecurityHeader, userCount) == 220);
static_assert(sizeof(SecurityUser) == 592 && offsetof(SecurityUser, profile) == 64);
static_assert(offsetof(SecurityUser, profile.accessBits) == 240);
static_assert(sizeof(SecurityIndexEntry) == 48);

namespace varnix::setup {
class SecurityImage;
}

/// The security file. The header and the index are read once and kept. Every write replaces the
/// whole file under a lock, so it happens entirely or not at all, and users whom others have added
/// meanwhile stay. A file that cannot be read is not written. Failures show only in the results.
class VARNIX_API cSecFile {
 public:
  /// What `LoadUserRecord` returns.
  static constexpr int kLoaded = 0, kUnreadable = -1, kNoSuchUser = 2, kPasswordMissing = 3,
                       kWrongPassword = 4;
  /// What the password that opens a record is.
  static constexpr int kByUserPassword = 0, kByMasterPassword = 1;

  cSecFile();
  cSecFile(const cSecFile&) = delete;
  cSecFile& operator=(const cSecFile&) = delete;
  ~cSecFile();

  /// Names the file, by data root and module or by its path. Another file than before resets the
  /// object. A `format` of 0 means the current one.
  bool Init(const char* folder, int txMode, int format);
  bool Init(const char* path);

  /// Tries five times, a second apart. The other operations open the file by themselves.
  bool OpenFile(bool create);
  bool CloseFile();

  /// Replaces the file with one that has a single user, with full access and an empty password.
  bool CreateNewFile(const char* folder, int txMode, int format, const char* master,
                     const char* userId, const char* firstText, const char* secondText,
                     int passwordsRequired);

  /// Makes a user the current one. After a failure the current record holds the defaults.
  int LoadUserRecord(const char* userId, const char* password, int mode);
  /// Stores the current record as the user of its id, who is added if new.
  bool AddUpdateWriteCurUser();
  /// Also true when there is no such user.
  bool DeleteUser(const char* userId);

  /// 1 when passwords are required, 0 when not, and -1 when the header cannot be read.
  int GetNeedForPW();
  bool ChangeToPWNeeded(const char* master);
  bool ChangeToPWNotNeeded(const char* master);
  /// Copies the 32 bytes of `masterPassword` and returns 1.
  int GetMasterPW(char* master) const;
  /// Whether `master` opens some user's record, which then is the current one.
  bool CheckMasterPWIsOK(const char* master);
  /// Whether the firm can still be administered if this user loses full access.
  bool IsConsistentAccess(const char* userId);

  /// The user's place in the index, or -1. Ids are compared without case.
  int GetUserIndex(const char* userId);
  bool UserRecordExists(const char* userId) { return GetUserIndex(userId) >= 0; }
  /// Stores the name in the 31 bytes of `name`, empty for a stranger, and returns its length.
  int GetUserNameFromIndex(const char* userId, char* name);

  // The single steps of the operations above. Each write leaves a readable file: `WriteIndex` and
  // `WriteCurUser` both store the index and its size, and fail if another process has changed the
  // index since it was read here.

  bool ReadFileHead();
  bool WriteFileHead();
  /// Needs the header read.
  bool ReadIndex();
  bool WriteIndex();
  bool CreateIndex(int count);
  bool ChangeIndexSize(int count);
  /// Fills an entry of the index from the current record.
  bool SaveUserIndex(int position);
  /// `code` becomes what `LoadUserRecord` would return.
  bool ReadCurUser(int position, const char* userId, const char* password, int& code, int mode);
  /// The keys come from the current record and `masterPassword`; the two texts have no effect.
  bool WriteCurUser(int position, const char* userId, const char* password);
  void SetFileHeadDefault();
  void SetUserDefault();

  // All in the clear. The host fills the header's texts and the current record before it writes.
  char masterPassword[32] = {};
  char tag[12] = {};
  SecurityHeader header = {};
  SecurityUser currentUser = {};
  std::vector<SecurityIndexEntry> index;
  const char* loadedUserId = nullptr;  ///< In `currentUser`; null unless a user was loaded.

 private:
  using Image = varnix::setup::SecurityImage;

  enum Requirement { kNotYetRead = -1, kNotRequired = 0, kRequired = 1 };
  static constexpr int kCurrentFormat = 1622;

  void Name(std::string folder, std::string path);
  std::optional<Image> Fetch();
  void TakeRequirement(const SecurityHeader& stored);
  void TakeIndex(const Image& image);
  bool HasIndex();
  bool HasEntry(int position) const;
  int Load(const std::string& userId, const std::string& password, int mode);
  int Decipher(const Image& image, int position, std::string_view userId, std::string_view password,
               int mode);

  template <class Edit>
  bool Rewrite(Edit edit);
  void PutHeader(Image& image, Requirement requirement) const;
  void PutCurrentUser(Image& image, int position);
  bool PutIndex(Image& image) const;

  std::string folder_;
  std::string path_;
  int txMode_ = 1;
  int format_ = kCurrentFormat;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  Requirement requirement_ = kNotYetRead;
  bool headerRead_ = false;
  bool indexRead_ = false;
  // What the file held when this object last looked.
  std::string storedMaster_;
  std::vector<SecurityIndexEntry> storedIndex_;
};
