#include "varnix/editions.h"

#include "frame/boundary.h"
#include "frame/settings.h"
#include "frame/switches.h"
#include "platform/text.h"
#include "varnix/startup.h"

namespace varnix::services {
namespace {

constexpr int kQuenby = 2;
constexpr int kQuenbyHeadOffice = 4;
constexpr std::int16_t kSdkUserMark = 3;

constinit frame::SwitchFile g_dunmarrowConfig("_DM_varnix_config_.txt", 99);

bool HasCustomerNumber(const HostData& host, const char* setting) {
  const std::string own =
      std::string(host.customerCode, sizeof host.customerCode) + host.customerFlag;
  const auto number = frame::TextSetting(setting);
  if (number && number->size() != own.size()) frame::ReportBadSetting(setting);
  return number == own;
}

bool HasFirmName(const HostData& host, const char* beginning) {
  return platform::StartsWithNoCase(platform::FieldText(host.firmName), beginning);
}

bool HasSdkMark(const HostData& host, const char*) {
  return std::ranges::count(host.sdkUserMarks, kSdkUserMark) > 0;
}

struct Edition {
  int kind;
  bool (*test)(const HostData&, const char*);
  const char* argument;
  const char* overrulingSwitch = nullptr;
};

constexpr Edition kEditions[] = {
    {1, HasCustomerNumber, "CustomerNumberEdition1"},
    {kQuenby, HasFirmName, "QUENBY", "quenby"},
    {3, HasFirmName, "QUENBY", "quenby"},
    {kQuenbyHeadOffice, HasFirmName, "QUENBY", "quenbyheadoffice"},
    {5, HasFirmName, "QUENBY"},
    {6, HasCustomerNumber, "CustomerNumberDunmarrow", "dunmarrow"},
    {7, HasSdkMark, nullptr, "varnixsdkuser"},
    {8, HasFirmName, "TESSALY", "tsl"},
    {9, HasCustomerNumber, "CustomerNumberQuillbase", "quillbase"},
};

}  // namespace
}  // namespace varnix::services

using namespace varnix;
using namespace varnix::services;

bool IsCustomVersion(int kind) {
  const auto* edition = std::ranges::find(kEditions, kind, &Edition::kind);
  if (edition == std::end(kEditions)) return false;
  const bool recorded = frame::Guarded(false, [&] {
    return g_pHostData != nullptr && edition->test(*g_pHostData, edition->argument);
  });
  const char* key = edition->overrulingSwitch;
  return key != nullptr ? frame::IsSwitchOn(key, recorded) : recorded;
}

bool IsQuenbyVersion() { return IsCustomVersion(kQuenby); }

bool IsQuenbyHeadOfficeVersion() { return IsCustomVersion(kQuenbyHeadOffice); }

char* GetDunmarrowConfig(const char* key, char* value, unsigned length) {
  return g_dunmarrowConfig.LookUp(key, value, length);
}

bool GetDunmarrowConfig(const char* key, bool* value) {
  return g_dunmarrowConfig.LookUp(key, value);
}

bool UseFullPDF() {
  return (g_nTxMode == 1 && g_nCurrentYear >= 2024) || (g_nTxMode == 3 && g_nCurrentYear >= 2025);
}

void InternetDenied() {}
