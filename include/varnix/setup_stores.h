#pragma once

// Settings that live outside the setup record, each store in one section of a text file.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "varnix/line_file.h"
#include "varnix/platform/api.h"
#include "varnix/platform/cstring.h"

// Hosts are built against these virtual tables, which have no destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/// Moves one section between a file and the members that the key table names.
class VARNIX_API CSetupIO {
 public:
  static constexpr int kSectionNotFound = 999;

  CSetupIO(int keyCount, const char* folder, int txMode);

  /// Members whose key is absent keep their values, and a missing file is created. `code` becomes
  /// 0, `kSectionNotFound`, or the system's error number.
  bool Read(int sectionIndex, int& code);
  /// Replaces the section, or fails and leaves the file as it was. No text may hold a CR or LF. A
  /// number that the store hands out keeps its value in the file, which others may have moved on
  /// since this object read it, unless the host has set it here since.
  bool Write(int sectionIndex, int& unused);

  /// Fills the 260 bytes of `path`; here with the module's e-file global layer.
  virtual void BuildIniFilePath(char* path);
  bool bFileExists();

 protected:
  static constexpr int kNumber = 1, kText = 2;

  struct Key {
    Key() = default;
    Key(const char* text, std::int32_t& number) : name(text), member(&number), type(kNumber) {}
    Key(const char* text, CString& value) : name(text), member(&value), type(kText) {}
    /// A number that the store hands out.
    static Key Counter(const char* text, std::int32_t& number) {
      Key key(text, number);
      key.counter = true;
      return key;
    }

    void Assign(std::string_view text) const;
    std::string Text() const;

    const char* name = nullptr;
    void* member = nullptr;
    int type = 0;
    bool counter = false;
    bool claimed = false;  // Set by the host since the file last gave or took it.
  };

  class Transaction;

  ~CSetupIO() = default;

  virtual CString BuildSectionTag(int txMode, int sectionIndex) = 0;

  /// Makes `keys` the key table.
  void Bind(std::initializer_list<Key> keys);
  /// Empties the key table.
  void Clear();
  /// The host has set this counter, which the next write stores.
  void Claim(const std::int32_t& counter);
  /// Removes every section that has this tag.
  bool RemoveSection(CIniLineFileIO& file, const char* tag);

  /// Fill `path` with `name`.GBL in the store's folder, or with the module's file that has
  /// `suffix`.
  void BuildModulePath(std::string_view suffix, char* path) const;
  void BuildPathOf(std::string_view name, char* path) const;
  int txMode() const { return txMode_; }
  int sectionIndex() const { return sectionIndex_; }

 private:
  const std::string& Path();
  std::string SelectSection(int sectionIndex);
  /// Fills the members whose key the file has, or only the counters that the host has not set.
  bool ReadSection(std::string_view text, std::string_view tag, bool unclaimedCounters = false);
  void ForgetClaims();
  bool WriteSection(std::string& text, std::string_view tag) const;

  CIniLineFileIO file_;
  std::vector<Key> keys_;
  std::string folder_;
  std::string path_;  // Settled at the first use.
  int txMode_;
  int sectionIndex_ = 0;
};

/// Which events the audit trail records.
class VARNIX_API CAuditSetupIO : public CSetupIO {
 public:
  CAuditSetupIO(const char* folder, int txMode);

  int GetClientEvents() const { return values_.clientEvents; }
  void SetClientEvents(int value) { values_.clientEvents = value; }
  int GetSystemEvents() const { return values_.systemEvents; }
  void SetSystemEvents(int value) { values_.systemEvents = value; }

 protected:
  CString BuildSectionTag(int txMode, int sectionIndex) override;
  void Clear() { values_ = {}; }

 private:
  struct Values {
    std::int32_t clientEvents = 1;
    std::int32_t systemEvents = 1;
  } values_;
};

/// How returns are transmitted. The section index is the jurisdiction: 0 federal, 1 Quebec,
/// 2 Ontario, 3 Alberta, and 4 for the modem test.
class VARNIX_API CEfileSetupIO : public CSetupIO {
 public:
  CEfileSetupIO(const char* folder, int txMode);

  /// Gives every stored member its default. A write then still keeps the file's interchange number.
  void Reset();

  /// Draws the next interchange number from the federal section, or returns -1. No two processes
  /// draw the same one.
  std::int32_t GetAndIncrementISA();

  /// For T1, 1 or 0 as the section last read or written passes its jurisdiction's tests, which puts
  /// a federal password in upper case. For other modules, and in test mode, the stored value.
  int GetCorrectSetup();
  void SetCorrectSetup(int value) { values_.correctSetup = value; }

  /// The setup record has the last word on this for federal T1, for T2 and for T5013.
  const CString& GetPrepNum();
  void SetPrepNum(CString value) { values_.prepNum = std::move(value); }

  int GetVersion() const { return values_.version; }
  void SetVersion(int value) { values_.version = value; }
  const CString& GetTransNum() const { return values_.transNum; }
  void SetTransNum(CString value) { values_.transNum = std::move(value); }
  const CString& GetPrepPw() const { return values_.prepPw; }
  void SetPrepPw(CString value) { values_.prepPw = std::move(value); }
  int GetCarrierType() const { return values_.carrierType; }
  void SetCarrierType(int value) { values_.carrierType = value; }
  int GetTransmitterType() const { return values_.transmitterType; }
  void SetTransmitterType(int value) { values_.transmitterType = value; }
  int GetAuto() const { return values_.automatic; }
  void SetAuto(int value) { values_.automatic = value; }
  int GetWhichClientsToEfile() const { return values_.whichClients; }
  void SetWhichClientsToEfile(int value) { values_.whichClients = value; }
  const CString& GetCarrierNUI() const { return values_.carrierNui; }
  void SetCarrierNUI(CString value) { values_.carrierNui = std::move(value); }
  const CString& GetCarrierNode() const { return values_.carrierNode; }
  void SetCarrierNode(CString value) { values_.carrierNode = std::move(value); }
  int GetISA() const { return values_.isa; }
  void SetISA(int value) {
    values_.isa = value;
    Claim(values_.isa);
  }
  int GetThirdParty() const { return values_.thirdParty; }
  void SetThirdParty(int value) { values_.thirdParty = value; }
  int GetOrgType() const { return values_.orgType; }
  void SetOrgType(int value) { values_.orgType = value; }
  int GetTransSource() const { return values_.transSource; }
  void SetTransSource(int value) { values_.transSource = value; }

  /// Kept for the host, and never stored.
  int GetTransMethod() const { return transMethod_; }
  void SetTransMethod(int value) { transMethod_ = value; }

 protected:
  CString BuildSectionTag(int txMode, int sectionIndex) override;
  void Clear() { Reset(); }

 private:
  struct Values {
    std::int32_t version = 0;
    std::int32_t correctSetup = 0;
    CString prepNum;
    CString transNum;
    CString prepPw;
    std::int32_t carrierType = 0;
    std::int32_t transmitterType = 2;
    std::int32_t automatic = 2;
    std::int32_t whichClients = 0;
    CString carrierNui;
    CString carrierNode;
    std::int32_t isa = 0;
    std::int32_t thirdParty = 1;
    std::int32_t orgType = 0;
    std::int32_t transSource = 1;
  } values_;
  int transMethod_ = 0;
};

/// The MR-69 settings, which all modules share in VXMR69SU.GBL.
class VARNIX_API CMR69SetupIO : public CSetupIO {
 public:
  CMR69SetupIO(const char* folder, int txMode);

  void BuildIniFilePath(char* path) override;

  int GetVersion() const { return values_.version; }
  void SetVersion(int value) { values_.version = value; }
  int GetCorrectSetup() const { return values_.correctSetup; }
  void SetCorrectSetup(int value) { values_.correctSetup = value; }
  const CString& GetPrepNum() const { return values_.prepNum; }
  void SetPrepNum(CString value) { values_.prepNum = std::move(value); }
  const CString& GetPrepPW() const { return values_.prepPw; }
  void SetPrepPW(CString value) { values_.prepPw = std::move(value); }
  int GetRetrieveT1() const { return values_.retrieveT1; }
  void SetRetrieveT1(int value) { values_.retrieveT1 = value; }
  int GetInsertKws() const { return values_.insertKeywords; }
  void SetInsertKws(int value) { values_.insertKeywords = value; }
  int GetAuto() const { return values_.automatic; }
  void SetAuto(int value) { values_.automatic = value; }

 protected:
  CString BuildSectionTag(int txMode, int sectionIndex) override;
  void Clear() { values_ = {}; }

 private:
  struct Values {
    std::int32_t version = 0;
    std::int32_t correctSetup = 0;
    CString prepNum;
    CString prepPw;
    std::int32_t retrieveT1 = 0;
    std::int32_t insertKeywords = 0;
    std::int32_t automatic = 2;
  } values_;
};

#pragma GCC diagnostic pop
