#pragma once

// The INI layers as files. Failures are logged, and leave each file whole: as it was, or as it was
// meant to become. Constructors without a data path take that of the host's record and the running
// module.

#include <string>
#include <string_view>
#include <vector>

#include "varnix/platform/api.h"
#include "varnix/platform/cstring.h"

/// Encrypted files store these numbers.
enum INILayerTypeEnum : int {
  kPlainLayer = -1,
  kMasterLayer = 0,
  kCompanyLayer = 1,
  kWorkgroupLayer = 2,
  kUserLayer = 3,
  kEfileGlobalLayer = 4,
};

class VARNIX_API CVXINILayer {
 public:
  /// A module outside 1 to 4 counts as 1.
  CVXINILayer(int txMode, INILayerTypeEnum type)
      : txMode_(txMode >= 1 && txMode <= 4 ? txMode : 1), type_(type) {}
  virtual ~CVXINILayer() = default;

  int GetTxMode() const { return txMode_; }
  INILayerTypeEnum GetType() const { return type_; }

 private:
  int txMode_;
  INILayerTypeEnum type_;
};

/// A layer in a module's folder. It is stored clear or encrypted, as the policy says when the
/// object is built, and has a clear copy to work on between `Create` and `Commit`.
class VARNIX_API CVXINIFile : public CVXINILayer {
 public:
  static constexpr int kDecipher = 1, kEncipher = 2;    ///< For `DoEncrypt`.
  static constexpr int kMayRead = 1, kMayEncipher = 2;  ///< For `Authorize`.

  CVXINIFile(const char* dataPath, int txMode);
  /// Commits.
  ~CVXINIFile() override;

  /// Provides the clear copy: by deciphering, from the file of former versions, or from scratch.
  virtual bool Create();
  /// Returns the layer to its stored form. Without `kMayEncipher` an encrypted file stays as it is
  /// and the changes are given up; the only copy of a layer is never deleted. False when both files
  /// are left, or when enciphering was allowed and failed, if only because the clear copy is gone.
  virtual bool Commit();
  /// Write the layer from the setup image, and read it into that image. The image exists only
  /// within `ReadWriteMorloINI`, whose modes these are. Both return 0, or 1 for failure.
  virtual int Build(int mode);
  virtual int ReadWrite(int mode);
  /// Leaves nothing of the layer but a clear file with the tag line.
  virtual bool ResetContent();

  /// Makes one file from the other, and deletes neither. A wrong init string is a failure.
  bool DoEncrypt(int kind);
  /// Returns 1 when the file is gone or never was there, and otherwise 0.
  int DoDeleteFile(const std::string& path) const;

  std::string GetClearFullPath() const;
  std::string GetEncryptedFullPath() const;
  /// The module's folder, without a final backslash.
  std::string GetDataPathTxMode() const;
  const std::string& GetName() const { return name_; }
  const std::string& GetDataPath() const { return dataPath_; }
  bool IsEncrypted() const { return encrypted_; }

  void Authorize(int bits) { authorization_ |= bits; }
  void ResetAuthorization() { authorization_ = encrypted_ ? kMayRead : kMayRead | kMayEncipher; }
  bool IsAuthorized(int bits) const { return (authorization_ & bits) > 0; }

 protected:
  CVXINIFile(std::string_view dataPath, int txMode, INILayerTypeEnum type);

  /// Names the layer "VX", the module, `id` and `suffix`, and resets the authorisation.
  void Describe(std::string_view id, std::string_view suffix, bool encrypted);
  /// Names the clear file that held the layer in former versions, in the same way.
  void SetFormerName(std::string_view id);

  bool CreateFromScratch();
  /// Returns 1 for success and 0 for failure.
  int DoCopyFile(const std::string& from, const std::string& to) const;
  /// Empty when the layer has no former file.
  std::string GetFormerFullPath() const;

 private:
  std::string FullPath(std::string_view name, std::string_view extension) const;
  bool ProvideClearCopy();
  bool RestoreStoredForm(const std::string& clear, const std::string& encrypted);

  bool created_ = false;
  std::string name_;
  std::string dataPath_;
  bool encrypted_ = false;
  int authorization_ = kMayRead | kMayEncipher;
  std::string formerName_;
};

/// Walks over the user layers of a module, in the order of their names.
class VARNIX_API CVXUserINIFileIterator {
 public:
  CVXUserINIFileIterator();
  CVXUserINIFileIterator(const char* dataPath, int txMode);
  virtual ~CVXUserINIFileIterator() = default;

  int IsValid() const { return current_ < paths_.size() ? 1 : 0; }
  CVXUserINIFileIterator& operator++();

  /// Both are empty once the walk is over.
  CString GetFullPath() const;
  CString GetUserID() const;
  /// Ignores case.
  bool IsUser(const char* userId) const;

  const std::string& GetDataPath() const { return dataPath_; }
  int GetTxMode() const { return txMode_; }

 private:
  void Search(std::string_view dataPath);

  std::string dataPath_;
  int txMode_;
  std::vector<std::string> paths_;
  std::size_t current_ = 0;
};

/// VX1_COMP.INIT or VX1_COMP.INIX, formerly VX1ADMIN.INI.
class VARNIX_API CVXCompanyINIFile : public CVXINIFile {
 public:
  CVXCompanyINIFile();
  CVXCompanyINIFile(const char* dataPath, int txMode);

 private:
  void Init();
};

/// VX1<workgroup>_WORK.INIT or .INIX.
class VARNIX_API CVXWorkgroupINIFile : public CVXINIFile {
 public:
  explicit CVXWorkgroupINIFile(const char* workgroup = "");
  CVXWorkgroupINIFile(const char* dataPath, int txMode, const char* workgroup);

  const std::string& GetID() const { return id_; }

 private:
  void Init(std::string_view id);

  std::string id_;
};

/// VX1<user>.INIT, formerly VX1<user>.INI. It is never encrypted.
class VARNIX_API CVXUserINIFile : public CVXINIFile {
 public:
  /// The layer of the user in the host's record.
  CVXUserINIFile();
  CVXUserINIFile(const char* dataPath, int txMode, const char* userId);
  explicit CVXUserINIFile(const CVXUserINIFileIterator& current);

  const std::string& GetID() const { return id_; }

 private:
  void Init(std::string_view id);

  std::string id_;
};

/// VX1<id>EFSU.GBL or .GBLX, where the setup stores keep their sections.
class VARNIX_API CVXEfileGblINIFile : public CVXINIFile {
 public:
  explicit CVXEfileGblINIFile(const char* efileId = "");
  CVXEfileGblINIFile(const char* dataPath, int txMode, const char* efileId);

  const std::string& GetID() const { return id_; }

 private:
  void Init(std::string_view id);

  std::string id_;
};
