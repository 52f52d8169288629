#include <fmt/format.h>

#include "frame/basic_state.h"
#include "frame/boundary.h"
#include "frame/switches.h"
#include "platform/text.h"
#include "setup/record.h"
#include "setup/stores/transaction.h"
#include "varnix/setup_stores.h"

using namespace varnix;
using frame::Guarded;

namespace {

constexpr int kFederal = 0, kQuebec = 1, kModemTest = 4;
constexpr std::string_view kJurisdictions[] = {"FED", "QUE", "ONT", "ALTA"};

constexpr int kFederalCarrier = 10, kQuebecCarrier = 5;

struct SetupField {
  std::int32_t offset;
  std::size_t width;
};
constexpr SetupField kT1PreparerNumber = {5764, 8}, kBusinessPreparerNumber = {8677, 19};

// An interchange number is the year's last digit and a serial number of seven.
constexpr std::int32_t kSerialLimit = 10'000'000;

bool IsPreparerNumber(std::string_view text) {
  using platform::IsDigit, platform::IsLetter;
  return text.size() == 5 && IsLetter(text[0]) && (IsLetter(text[1]) || IsDigit(text[1])) &&
         std::ranges::all_of(text.substr(2), IsDigit);
}

bool IsFederalPassword(std::string_view text) {
  return text.size() == 7 && text.find_first_of("IMOSUVZ") == std::string_view::npos;
}

}  // namespace

CEfileSetupIO::CEfileSetupIO(const char* folder, int txMode) : CSetupIO(0, folder, txMode) {
  Bind({{"Version", values_.version},
        {"CorrectSetup", values_.correctSetup},
        {"PrepNum", values_.prepNum},
        {"TransNum", values_.transNum},
        {"PrepPw", values_.prepPw},
        {"CarrierType", values_.carrierType},
        {"TransmitterType", values_.transmitterType},
        {"Auto", values_.automatic},
        {"Which", values_.whichClients},
        {"CarrierNUI", values_.carrierNui},
        {"CarrierNode", values_.carrierNode},
        Key::Counter("ISA", values_.isa),
        {"ThirdParty", values_.thirdParty},
        {"OrgType", values_.orgType},
        {"TransSource", values_.transSource}});
  Reset();
}

void CEfileSetupIO::Reset() {
  values_ = {};
  if (g_nTxMode == 4) values_.automatic = 0;
}

CString CEfileSetupIO::BuildSectionTag(int txMode, int sectionIndex) {
  if (sectionIndex == kModemTest) return "MODEM-TEST";
  if (sectionIndex < 0 || sectionIndex >= std::ssize(kJurisdictions)) return {};
  return fmt::format("EFILE-T{}-{}", frame::ModuleLabel(txMode), kJurisdictions[sectionIndex]);
}

const CString& CEfileSetupIO::GetPrepNum() {
  const bool business = txMode() == 2 || txMode() == 4;
  if (business || (txMode() == 1 && sectionIndex() == kFederal)) {
    Guarded([&] {
      const auto [offset, width] = business ? kBusinessPreparerNumber : kT1PreparerNumber;
      std::string field(width, '\0');
      // A record that delivers nothing does not erase the stored number.
      if (setup::ReadField(offset, field) > 0U) {
        values_.prepNum = CString(platform::FieldText(field));
      }
    });
  }
  return values_.prepNum;
}

int CEfileSetupIO::GetCorrectSetup() {
  if (txMode() != 1 || frame::IsSwitchOn("EfileTestMode")) return values_.correctSetup;
  const bool correct = Guarded(false, [&] {
    if (sectionIndex() == kFederal) {
      values_.prepPw = platform::ToUpper(values_.prepPw);
      return IsPreparerNumber(values_.prepNum) && IsFederalPassword(values_.prepPw) &&
             values_.carrierType == kFederalCarrier;
    }
    return sectionIndex() != kQuebec ||
           (IsPreparerNumber(values_.prepNum) && !values_.prepPw.IsEmpty() && values_.isa >= 0 &&
            values_.carrierType == kQuebecCarrier);
  });
  return correct ? 1 : 0;
}

std::int32_t CEfileSetupIO::GetAndIncrementISA() {
  return Guarded(-1, [&] {
    Transaction transaction(*this);
    if (!transaction.Read(kFederal)) return -1;
    const std::int32_t number = values_.isa % kSerialLimit + g_nCurrentYear % 10 * kSerialLimit;
    values_.isa = number + 1;
    return transaction.Write(kFederal) && transaction.Commit() ? number : -1;
  });
}
