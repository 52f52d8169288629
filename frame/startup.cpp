#include "varnix/startup.h"

#include "frame/boundary.h"
#include "frame/host_strings.h"
#include "frame/setup_fields.h"
#include "platform/bytes.h"
#include "platform/host.h"
#include "platform/text.h"
#include "setup/record.h"

namespace varnix::frame {
namespace {

const platform::ExtensionModule g_extensionModule("varnixutil");

// Reads a field stored as `Stored` into a variable of another type. A field that the file does not
// hold in full is no failure, and the variable keeps its value.
template <class Stored, class Variable, class Convert = std::identity>
bool ReadInto(std::int32_t offset, Variable& variable, Convert convert = {}) {
  Stored stored{};
  const auto count = setup::ReadField(offset, platform::WritableBytesOf(stored));
  if (count == sizeof stored) variable = static_cast<Variable>(convert(stored));
  return count.has_value();
}

template <std::size_t kWidth>
bool ReadTextInto(std::int32_t offset, std::span<char> variable) {
  char stored[kWidth] = {};
  const auto count = setup::ReadField(offset, stored);
  if (count > 0U) platform::SetFieldText(variable, platform::FieldText(stored));
  return count.has_value();
}

bool ReadBasicSetup() {
  using namespace setup_field;
  // Nothing uses the reserved word, but a file that cannot deliver it is still reported.
  std::int16_t reservedWord = 0;
  return ReadInto<std::uint16_t>(kSecurityBits, g_nSecurityBits) &&
         ReadTextInto<kUserIdWidth>(kUserId, g_szUserId) &&
         ReadInto<char>(kLanguage, g_cLanguage) && ReadInto<std::int8_t>(kTaxModule, g_nTxMode) &&
         ReadInto<char>(kFlagD, g_bSetupFlagD, [](char flag) { return flag == 'D'; }) &&
         ReadInto<std::int16_t>(kCurrentYear, g_nCurrentYear) &&
         ReadInto<std::int16_t>(kLatestYear, g_nLatestYear) &&
         ReadTextInto<kDataPathWidth>(kDataPath, g_szDataPath) &&
         ReadInto<std::int16_t>(kReservedWord, reservedWord);
}

void CopyArgument(std::span<char> variable, const char* text) {
  platform::SetFieldText(variable, platform::TextOf(text, variable.size() - 1));
}

}  // namespace
}  // namespace varnix::frame

using namespace varnix;
using namespace varnix::frame;

int InitUtilityDLL(HANDLE setupFile, HostData* hostData) {
  return Guarded(0, [&] {
    g_hSetupFile = setupFile;
    if (hostData != nullptr) g_pHostData = hostData;
    if (ReadBasicSetup()) return 1;
    platform::ShowMessageBox({"Error reading setup file in InitUtilityDLL()."});
    return 0;
  });
}

void ManualInitUtilityDLL(const char* userId, char language, int txMode, bool flagD,
                          int currentYear, int latestYear, const char* dataPath,
                          HostData* hostData) {
  CopyArgument(g_szUserId, userId);
  g_cLanguage = language;
  g_nTxMode = txMode;
  g_bSetupFlagD = flagD;
  g_nCurrentYear = currentYear;
  g_nLatestYear = latestYear;
  CopyArgument(g_szDataPath, dataPath);
  if (hostData != nullptr) g_pHostData = hostData;
}

void UtilReadBasicSetup() {
  Guarded([] { ReadBasicSetup(); });
}

void SetupChanged() {
  Guarded([] { platform::SendMessage(platform::MainWindow(), WM_HOST_SETUPCHANGED); });
}

void GetCurrentLatestYear(int* currentYear, int* latestYear) {
  if (currentYear != nullptr) *currentYear = g_nCurrentYear;
  if (latestYear != nullptr) *latestYear = g_nLatestYear;
}

bool bHasSecurityAccess(std::int16_t mask) {
  return (static_cast<std::uint16_t>(mask) & g_nSecurityBits) != 0;
}

void NoSecurityAccess(int stringId) {
  Guarded([&] { ShowHostString(stringId, platform::Icon::kInformation); });
}
