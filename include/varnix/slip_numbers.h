#pragma once

// The numbers of Quebec's RL-15 and RL-16 slips. However many processes draw at once, no number is
// handed out twice and none is skipped. A draw returns 0, 1 when the file fails, or 2 when the
// range is used up.

#include <cstdint>

#include "varnix/setup_stores.h"

/// The next number of the current year, for paper or for e-filing; 0 and a line in the log after a
/// failure. A new year takes over the e-file range of the year before.
VARNIX_API int GetNextFreeRL15Number(int& number, bool efile);
VARNIX_API int GetNextFreeRL16Number(int& number, bool efile);

namespace varnix::setup {
struct SlipKind;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/// What the two stores below have in common. Former versions kept the numbers in the e-file global
/// layer, which is the former location.
class VARNIX_API CSlipNumberSetupIO : public CSetupIO {
 public:
  void BuildIniFilePath(char* path) override;
  void SetTaxYear(int taxYear) { taxYear_ = taxYear; }

 protected:
  CSlipNumberSetupIO(const varnix::setup::SlipKind& kind, const char* folder, int taxYear,
                     bool efile, bool formerLocation);

  CString BuildSectionTag(int txMode, int sectionIndex) override;
  void Clear() { values_ = {}; }

  int ResetNumber();
  int GetNextNumber(int minimum, int maximum, int& number, bool efile);

  struct Values {
    std::int32_t lastPaper = 0;
    std::int32_t lastEfile = 0;
    std::int32_t minEfile = -1;
    std::int32_t maxEfile = -1;
  } values_;

 private:
  friend struct varnix::setup::SlipKind;

  int GetNextFreeNumber(int& number);
  bool InheritEfileRange(Transaction& transaction);
  bool InheritPaperNumber(Transaction& transaction);
  int Draw(Transaction& transaction, int minimum, int maximum, int& number, bool efile);

  const varnix::setup::SlipKind& kind_;
  int taxYear_;
  bool efile_;
  bool formerLocation_;
};

/// The RL-15 numbers of one year, in the folder of T5013 whatever the second argument is.
class VARNIX_API CRL15NumberSetupIO : public CSlipNumberSetupIO {
 public:
  CRL15NumberSetupIO(const char* folder, int, int taxYear, bool efile, bool formerLocation);

  /// Writes the defaults. Returns 0, or 1 for failure.
  int ResetRL15Number() { return ResetNumber(); }
  /// Draws the number after the last, within the range; -1 after a failure.
  int GetNextRL15Number(int minimum, int maximum, int& number, bool efile) {
    return GetNextNumber(minimum, maximum, number, efile);
  }

  int GetRL15Num() const { return values_.lastPaper; }
  void SetRL15Num(int value) {
    values_.lastPaper = value;
    Claim(values_.lastPaper);
  }
  int GetRL15EfileNum() const { return values_.lastEfile; }
  void SetRL15EfileNum(int value) {
    values_.lastEfile = value;
    Claim(values_.lastEfile);
  }
  int GetRL15MinEfileNum() const { return values_.minEfile; }
  void SetRL15MinEfileNum(int value) { values_.minEfile = value; }
  int GetRL15MaxEfileNum() const { return values_.maxEfile; }
  void SetRL15MaxEfileNum(int value) { values_.maxEfile = value; }
};

/// The RL-16 numbers of one year, in the folder of T3 whatever the second argument is.
class VARNIX_API CRL16NumberSetupIO : public CSlipNumberSetupIO {
 public:
  CRL16NumberSetupIO(const char* folder, int, int taxYear, bool efile, bool formerLocation);

  /// Writes the defaults. Returns 0, or 1 for failure.
  int ResetRL16Number() { return ResetNumber(); }
  /// Draws the number after the last, within the range; -1 after a failure.
  int GetNextRL16Number(int minimum, int maximum, int& number, bool efile) {
    return GetNextNumber(minimum, maximum, number, efile);
  }

  int GetRL16Num() const { return values_.lastPaper; }
  void SetRL16Num(int value) {
    values_.lastPaper = value;
    Claim(values_.lastPaper);
  }
  int GetRL16EfileNum() const { return values_.lastEfile; }
  void SetRL16EfileNum(int value) {
    values_.lastEfile = value;
    Claim(values_.lastEfile);
  }
  int GetRL16MinEfileNum() const { return values_.minEfile; }
  void SetRL16MinEfileNum(int value) { values_.minEfile = value; }
  int GetRL16MaxEfileNum() const { return values_.maxEfile; }
  void SetRL16MaxEfileNum(int value) { values_.maxEfile = value; }
};

#pragma GCC diagnostic pop
