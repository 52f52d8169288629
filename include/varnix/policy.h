#pragma once

#include <cstdint>
#include <utility>

#include "varnix/platform/api.h"
#include "varnix/platform/cstring.h"

/// The firm's policy. The host fills and owns it, and points `HostData::policy` at it; the library
/// only reads it. Without one, no layer is encrypted and no preference is locked.
///
/// There are two pairs of bit sets: pair 0 for a user with the permission, pair 1 for one without.
/// Any other pair has no bits and takes none.
class VARNIX_API cVarnixPolicy {
 public:
  /// Whether the company, the workgroup and the e-file global layer are stored encrypted.
  bool isVX_COMPEncrytped() const { return companyEncrypted_; }
  bool isVX_WORKEncrytped() const { return workgroupEncrypted_; }
  bool isVX_GBLEncrytped() const { return globalEncrypted_; }
  void SetEncryptVX_COMP(bool encrypt) { companyEncrypted_ = encrypt; }
  void SetEncryptVX_WORK(bool encrypt) { workgroupEncrypted_ = encrypt; }
  void SetEncryptVX_GBL(bool encrypt) { globalEncrypted_ = encrypt; }

  /// Chooses the pair in force, which is pair 1 at first.
  void SetUserPermission(bool permission) { pairInForce_ = permission ? 0 : 1; }

  /// Whether any bit of `mask` is set, in the pair in force or in the given one.
  bool GetFeatureBit(int mask) const { return GetFeatureBit(pairInForce_, mask); }
  bool GetFeatureBit(int pair, int mask) const { return (RetrieveFeatureBits(pair) & mask) != 0; }
  bool GetPreferenceBit(int mask) const { return GetPreferenceBit(pairInForce_, mask); }
  bool GetPreferenceBit(int pair, int mask) const {
    return (RetrievePreferenceBits(pair) & mask) != 0;
  }

  int RetrieveFeatureBits(int pair) const;
  int RetrievePreferenceBits(int pair) const;
  void ReplaceFeatureBits(int pair, int bits);
  void ReplacePreferenceBits(int pair, int bits);

  /// Texts that are kept for the host. The library neither logs nor stores them.
  CString& GetDBLocation() { return databaseLocation_; }
  CString& GetDomain() { return domain_; }
  CString& GetSDKPwd() { return sdkPassword_; }
  void SetDBLocation(CString text) { databaseLocation_ = std::move(text); }
  void SetDomain(CString text) { domain_ = std::move(text); }
  void SetSDKPwd(CString text) { sdkPassword_ = std::move(text); }

 private:
  struct Bits {
    std::int32_t features, preferences;
  };

  bool companyEncrypted_ = false;
  bool workgroupEncrypted_ = false;
  bool globalEncrypted_ = false;
  Bits pairs_[2] = {};
  CString databaseLocation_;
  CString domain_;
  CString sdkPassword_;
  int pairInForce_ = 1;
};
