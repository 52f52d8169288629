#include <optional>

#include "frame/boundary.h"
#include "setup/record.h"
#include "varnix/folderra.h"
#include "varnix/startup.h"

namespace varnix::firmnet {
namespace {

// A byte of the setup record, the value that switches it on, and what holds instead in a setup from
// before the cabinet had options.
struct Option {
  std::int32_t offset;
  char on;
  std::optional<bool> inOldSetup;
};

constexpr Option kFolderra = {6954, 0, true};
constexpr Option kPortvane = {6955, 0, true};
constexpr Option kDateInFileName = {6956, 1, false};
constexpr Option kExportSin = {6957, 1, true};
constexpr Option kExportEmail = {6958, 1, true};
constexpr Option kUpdatePrintStatus = {5195, 0, false};
constexpr std::int32_t kCreateClientField = 6959;

constexpr std::pair<int, Option> kPrintDestinations[] = {
    {0, {6960, 1}},        // Federal CRA
    {1, {6961, 1}},        // Quebec RQ
    {3, {6996, 1}},        // Partners' slips (T5013)
    {4, {6962, 1}},        // Beneficiary slips (T3)
    {5, {6963, 1, true}},  // Client copy
    {6, {6964, 1, true}},  // Office copy
    {7, {6965, 1}},        // Working copy
    {9, {6966, 1}},        // Letter to client
    {10, {6967, 1}},       // Custom destination 1
    {11, {6968, 1}},       // Custom destination 2
    {13, {6969, 1}},       // Ontario MOF (T2)
    {14, {6970, 1}},       // Other jurisdictions (T2)
    {15, {6971, 1}},       // Alberta Revenue (T2)
};

bool IsOldSetup() {
  return g_nCurrentYear < 2012 && GetFolderraDataDirectory(true, true).IsEmpty();
}

char ReadByte(std::int32_t offset) {
  return frame::Guarded(0, [&] { return setup::ReadValue<char>(offset); });
}

bool IsOn(const Option& option) {
  if (!IsFolderraIntegrated()) return false;
  if (option.inOldSetup && IsOldSetup()) return *option.inOldSetup;
  return ReadByte(option.offset) == option.on;
}

}  // namespace
}  // namespace varnix::firmnet

using namespace varnix::firmnet;

bool IsFolderraEnabled() { return IsOn(kFolderra); }
bool IsPortvaneEnabled() { return IsOn(kPortvane); }
bool IsFldrFilenamePrintDate() { return IsOn(kDateInFileName); }
bool IsFldrExportSINEnabled() { return IsOn(kExportSin); }
bool IsFldrExportEmailEnabled() { return IsOn(kExportEmail); }
bool IsFldrUpdatePrintStatus() { return IsOn(kUpdatePrintStatus); }

bool IsFldrPrintDestination(int type) {
  for (const auto& [destination, option] : kPrintDestinations) {
    if (destination == type) return IsOn(option);
  }
  return false;
}

eCreateClientChoice IsFldrCreateClientEnabled() {
  if (!IsFolderraIntegrated()) return kNeverCreateClient;
  if (IsOldSetup()) return kAlwaysCreateClient;
  const auto choice = static_cast<unsigned char>(ReadByte(kCreateClientField));
  return choice <= kAlwaysCreateClient ? eCreateClientChoice(choice) : kAskToCreateClient;
}
