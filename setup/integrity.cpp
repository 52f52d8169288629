#include "setup/integrity.h"

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "frame/basic_state.h"
#include "frame/boundary.h"
#include "frame/error_log.h"
#include "frame/setup_fields.h"
#include "platform/files/file_replacement.h"
#include "platform/files/file_system.h"
#include "platform/host.h"
#include "platform/text.h"
#include "setup/layers/call_state.h"
#include "setup/record.h"
#include "varnix/roveder.h"
#include "varnix/setup_integrity.h"
#include "varnix/text.h"

namespace varnix::setup {
namespace {

constexpr int kFirstYearWithCanaries = 2009;
constexpr int kFirstYearWithWarnings = 2010;
constexpr std::size_t kLongestDamageLine = 100;

constexpr int kBackupRestoredEvent = 126;
constexpr int kRecordDamagedEvent = 127;
constexpr int kLayerDamagedEvent = 128;

// The host's strings, one for each paragraph.
constexpr unsigned kRecordWarning[] = {3107, 3108, 880, 881};
constexpr unsigned kLayerWarning[] = {888, 3108, 889, 891, 892};

// `count` fields of one length, back to back.
struct Fields {
  std::int32_t offset, length, count = 1;
};

// A canary's length is also its code.
constexpr Fields kCanaries[] = {{824, 3},  {947, 33}, {1002, 8},  {2293, 9},  {3585, 25},
                                {5882, 6}, {7342, 7}, {9562, 10}, {8390, 10}, {10950, 50}};

constexpr Fields kTextFields[] = {
    {2302, 41}, {2343, 41}, {2384, 41},     {9000, 41},    {2426, 8},  {2434, 22}, {2456, 22},
    {6166, 41}, {5925, 13}, {10921, 13},    {8400, 31},    {8462, 31}, {8677, 19}, {6306, 41},
    {6347, 9},  {5947, 41}, {5988, 41},     {6029, 41},    {9041, 41}, {6071, 8},  {6079, 22},
    {6101, 22}, {6125, 41}, {8431, 31},     {8493, 31},    {8293, 50}, {7962, 31}, {8190, 31},
    {8221, 31}, {8252, 31}, {1064, 41, 26}, {3912, 41, 26}};

bool g_corruptionReported = false;
bool g_recordDamaged = false;
bool g_layerDamageReported = false;
bool g_layerWarningDue = false;

std::string CanaryContent(std::size_t number) {
  return std::string(kCanaries[number].length, number % 2 == 0 ? 'v' : 'k');
}

int WriteCanaries() {
  int failures = 0;
  for (std::size_t i = 0; i < std::size(kCanaries); ++i) {
    if (!WriteField(kCanaries[i].offset, CanaryContent(i))) ++failures;
  }
  return failures;
}

int TestCanaries(unsigned* code) {
  int dead = 0;
  for (std::size_t i = 0; i < std::size(kCanaries); ++i) {
    if (ReadText(kCanaries[i].offset, kCanaries[i].length) == CanaryContent(i)) continue;
    frame::Log("INIT canary_{:02} died", i);
    if (code != nullptr) *code = kCanaries[i].length;
    ++dead;
  }
  return dead;
}

std::optional<std::int32_t> LastInvalidTextField() {
  std::optional<std::int32_t> last;
  for (const auto& [first, length, count] : kTextFields) {
    for (std::int32_t offset = first; offset < first + count * length; offset += length) {
      if (!IsValidSetupString(ReadText(offset, length).c_str(), length, true, false)) last = offset;
    }
  }
  return last;
}

// One code for each test that fails: the last dead canary's, or the offset of the field.
std::vector<std::int32_t> FindDamage() {
  using namespace frame::setup_field;
  std::vector<std::int32_t> codes;
  if (unsigned canary = 0; ReadWriteSetupFileCanaries(false, &canary) > 0) {
    codes.push_back(static_cast<std::int32_t>(canary));
  }
  if (ReadValue<std::int16_t>(kCurrentYear) != g_nCurrentYear) codes.push_back(kCurrentYear);
  if (ReadValue<std::int8_t>(kTaxModule) != g_nTxMode) codes.push_back(kTaxModule);
  if (ReadText(kUserId, kUserIdWidth) != g_szUserId) codes.push_back(kUserId);
  if (const auto offset = LastInvalidTextField()) codes.push_back(*offset);
  return codes;
}

bool IsReportingOn() { return platform::ProfileNumber("System", "ReportSetupTrouble", 0) == 1; }

void WarnOnce(std::span<const unsigned> stringIds, std::string_view ending = {}) {
  if (g_nCurrentYear < kFirstYearWithWarnings || std::exchange(g_corruptionReported, true)) return;
  std::vector<std::string> paragraphs;
  for (const unsigned id : stringIds) paragraphs.push_back(platform::HostString(id));
  platform::ShowMessageBox({fmt::format("{}{}", fmt::join(paragraphs, "\n\n"), ending)});
}

void Audit(int event, const std::string& text) {
  VXAudit_RecordSysEvent(event, 0, 0, 0, text.c_str());
}

bool CheckRecord() {
  if (!IsReportingOn()) return true;
  if (g_recordDamaged) return false;
  const auto codes = FindDamage();
  if (codes.empty()) return true;

  g_recordDamaged = true;
  const std::string codeText = fmt::format("    {}", fmt::join(codes, "    "));
  Audit(kRecordDamagedEvent, codeText);
  frame::Log("CheckOpenSetupIntegrity Codes={}", codeText);
  WarnOnce(kRecordWarning, codeText);
  return false;
}

}  // namespace

void ReportIniDamage(std::string_view line) {
  if (!std::exchange(g_layerDamageReported, true)) {
    g_layerWarningDue = true;
    Audit(kLayerDamagedEvent, "");
  }
  frame::Log("{}",
             fmt::format("User INIT damage detected:   {}", line).substr(0, kLongestDamageLine));
}

void WarnOfIniDamage() {
  if (std::exchange(g_layerWarningDue, false) && IsReportingOn()) WarnOnce(kLayerWarning);
}

}  // namespace varnix::setup

using namespace varnix;
using namespace varnix::setup;
using frame::Guarded;

bool CheckOpenSetupIntegrity() { return Guarded(false, CheckRecord); }

int ReadWriteSetupFileCanaries(bool write, unsigned* code) {
  if (g_nCurrentYear < kFirstYearWithCanaries) return 0;
  if (!write && code != nullptr) *code = 0;
  return Guarded(std::ssize(kCanaries),
                 [&] { return write ? WriteCanaries() : TestCanaries(code); });
}

int InstallSetupFileCanaries() { return ReadWriteSetupFileCanaries(true, nullptr); }

bool GetCorruptionReported() { return g_corruptionReported; }

void SetCorruptionReported(bool reported) { g_corruptionReported = reported; }

void RestoreInitBackupSnapshotIfItExists(const char* dataPath, int txMode, const char* userId) {
  if (dataPath == nullptr || userId == nullptr) return;
  Guarded([&] {
    const std::string layer = frame::ModuleFile(userId, dataPath, txMode) + ".INIT";
    const std::string backup = layer + "_RES";
    if (!platform::Exists(backup)) return;
    // A commit that had read the layer already would put it back, and the backup would be gone.
    const auto turn = TakeTurnAtLayers(dataPath, txMode);
    if (!platform::CopyFile(backup, layer)) return;
    std::ignore = platform::RemoveFile(backup);
    Audit(kBackupRestoredEvent, layer);
  });
}
