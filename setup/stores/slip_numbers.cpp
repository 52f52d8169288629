#include "varnix/slip_numbers.h"

#include "frame/boundary.h"
#include "frame/error_log.h"
#include "setup/stores/transaction.h"
#include "varnix/startup.h"

using namespace varnix;
using frame::Guarded;

namespace {

constexpr int kDrawn = 0, kFileFailure = 1, kExhausted = 2;

}  // namespace

struct varnix::setup::SlipKind {
  const char* name;
  int module;
  const char *lastPaperKey, *lastEfileKey, *minEfileKey, *maxEfileKey;
  std::int32_t firstPaperNumber, lastPaperNumber;
  int lastYearAtFormerLocation;
  bool formerTagHasModule;  // As opposed to the section index.

  int GetNextFreeNumber(int& number, bool efile) const {
    const int result = Guarded(kFileFailure, [&] {
      return CSlipNumberSetupIO(*this, g_szDataPath, g_nCurrentYear, efile, false)
          .GetNextFreeNumber(number);
    });
    if (result == kDrawn) return kDrawn;
    number = 0;
    Guarded(
        [&] { frame::Log("GetFree{}Number {}failed [{}]", name, efile ? "Efile " : "", result); });
    return result;
  }
};

namespace {

constexpr setup::SlipKind kRL15 = {.name = "RL15",
                                   .module = 4,
                                   .lastPaperKey = "LastRL15Num",
                                   .lastEfileKey = "LastRL15NumEfile",
                                   .minEfileKey = "RL15MinEfileNum",
                                   .maxEfileKey = "RL15MaxEfileNum",
                                   .firstPaperNumber = 1,
                                   .lastPaperNumber = 100'000,
                                   .lastYearAtFormerLocation = 2014,
                                   .formerTagHasModule = true};

constexpr setup::SlipKind kRL16 = {.name = "RL16",
                                   .module = 3,
                                   .lastPaperKey = "LastRL16Num",
                                   .lastEfileKey = "LastRL16NumEfile",
                                   .minEfileKey = "RL16MinEfileNum",
                                   .maxEfileKey = "RL16MaxEfileNum",
                                   .firstPaperNumber = 54'000'000,
                                   .lastPaperNumber = 54'999'999,
                                   .lastYearAtFormerLocation = 2015,
                                   .formerTagHasModule = false};

}  // namespace

CSlipNumberSetupIO::CSlipNumberSetupIO(const setup::SlipKind& kind, const char* folder, int taxYear,
                                       bool efile, bool formerLocation)
    : CSetupIO(0, folder, kind.module),
      kind_(kind),
      taxYear_(taxYear),
      efile_(efile),
      formerLocation_(formerLocation) {
  if (efile) {
    Bind({Key::Counter(kind.lastEfileKey, values_.lastEfile),
          {kind.minEfileKey, values_.minEfile},
          {kind.maxEfileKey, values_.maxEfile}});
  } else {
    Bind({Key::Counter(kind.lastPaperKey, values_.lastPaper)});
  }
}

void CSlipNumberSetupIO::BuildIniFilePath(char* path) {
  formerLocation_ ? CSetupIO::BuildIniFilePath(path) : BuildModulePath("EFISA", path);
}

CString CSlipNumberSetupIO::BuildSectionTag(int txMode, int sectionIndex) {
  if (efile_) return fmt::format("SLIPS_EFILE_{}", taxYear_);
  const int former = kind_.formerTagHasModule ? txMode : sectionIndex;
  return fmt::format("SLIPS{}", formerLocation_ ? former : taxYear_);
}

int CSlipNumberSetupIO::ResetNumber() {
  Clear();
  // Starting the count again is the host's own choice.
  Claim(values_.lastPaper);
  Claim(values_.lastEfile);
  int unused = 0;
  return Write(0, unused) ? 0 : 1;
}

int CSlipNumberSetupIO::GetNextNumber(int minimum, int maximum, int& number, bool efile) {
  number = -1;
  return Guarded(kFileFailure, [&] {
    Transaction transaction(*this);
    const Values held = values_;
    transaction.Read();
    // For e-filing the object's own values count, unless somebody has drawn beyond them.
    if (efile) {
      const std::int32_t stored = std::exchange(values_, held).lastEfile;
      values_.lastEfile = std::max(held.lastEfile, stored);
    }
    return transaction ? Draw(transaction, minimum, maximum, number, efile) : kFileFailure;
  });
}

int CSlipNumberSetupIO::GetNextFreeNumber(int& number) {
  Transaction transaction(*this);
  if (!transaction) return kFileFailure;
  const bool found = transaction.Read();
  if (efile_) {
    if (std::min(values_.minEfile, values_.maxEfile) < 0 && !InheritEfileRange(transaction)) {
      return kFileFailure;
    }
    return Draw(transaction, values_.minEfile, values_.maxEfile, number, true);
  }
  if (!found && taxYear_ <= kind_.lastYearAtFormerLocation && !InheritPaperNumber(transaction)) {
    return kFileFailure;
  }
  return Draw(transaction, kind_.firstPaperNumber, kind_.lastPaperNumber, number, false);
}

// A year without a section of its own also carries on from the last number of the year before.
bool CSlipNumberSetupIO::InheritEfileRange(Transaction& transaction) {
  --taxYear_;
  transaction.Read();
  ++taxYear_;
  const Values previous = values_;
  const bool hadRange = std::min(previous.minEfile, previous.maxEfile) >= 0;
  transaction.Read();
  values_.minEfile = hadRange ? previous.minEfile : 0;
  values_.maxEfile = hadRange ? previous.maxEfile : 0;
  return transaction.Write();
}

// Starting again from 1 because the former file cannot be read would repeat its numbers.
bool CSlipNumberSetupIO::InheritPaperNumber(Transaction& transaction) {
  CSlipNumberSetupIO former(kind_, g_szDataPath, taxYear_, false, true);
  int code = 0;
  if (!former.Read(0, code)) return code == kSectionNotFound;
  values_.lastPaper = former.values_.lastPaper;
  return transaction.Write();
}

int CSlipNumberSetupIO::Draw(Transaction& transaction, int minimum, int maximum, int& number,
                             bool efile) {
  std::int32_t& last = efile ? values_.lastEfile : values_.lastPaper;
  // What was inherited is stored even when no number is left.
  if (last >= maximum || minimum > maximum) return transaction.Commit() ? kExhausted : kFileFailure;

  const std::int32_t before = std::exchange(last, std::max(minimum, last + 1));
  if (!transaction.Write() || !transaction.Commit()) {
    last = before;
    return kFileFailure;
  }
  number = last;
  return kDrawn;
}

CRL15NumberSetupIO::CRL15NumberSetupIO(const char* folder, int, int taxYear, bool efile,
                                       bool formerLocation)
    : CSlipNumberSetupIO(kRL15, folder, taxYear, efile, formerLocation) {}

CRL16NumberSetupIO::CRL16NumberSetupIO(const char* folder, int, int taxYear, bool efile,
                                       bool formerLocation)
    : CSlipNumberSetupIO(kRL16, folder, taxYear, efile, formerLocation) {}

int GetNextFreeRL15Number(int& number, bool efile) {
  return kRL15.GetNextFreeNumber(number, efile);
}

int GetNextFreeRL16Number(int& number, bool efile) {
  return kRL16.GetNextFreeNumber(number, efile);
}
