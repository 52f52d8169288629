#include "portal/cache/cache_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <tuple>

#include "frame/basic_state.h"
#include "frame/setup_fields.h"
#include "platform/files/file_replacement.h"
#include "platform/files/file_system.h"
#include "platform/files/lock_file.h"
#include "platform/files/path.h"
#include "platform/text.h"
#include "setup/record.h"
#include "varnix/portal_cache.h"

namespace varnix::portal {
namespace {

using frame::FixedRecordFile;
using frame::RecordFormat;

constexpr RecordFormat kClientFormat = {.magic = "ORBELDB",
                                        .magicWidth = 8,
                                        .version = "03.001",
                                        .versionWidth = 8,
                                        .recordLength = sizeof(OrbelClientInfo),
                                        .checkedMagicLength = 7,
                                        .allowsLongerHeader = false,
                                        .reuses = frame::FreeSlot::kFirst};

// The check stops short of the module's name, so either kind of yearly file passes it.
template <class Record>
constexpr RecordFormat kYearlyFormat = {
    .magic = std::same_as<Record, OrbelYearlyDataT1> ? "ORBELYEARLYT1" : "ORBELYEARLYT2",
    .magicWidth = 14,
    .version = std::same_as<Record, OrbelYearlyDataT1> ? "03.001" : "02.001",
    .versionWidth = 8,
    .recordLength = sizeof(Record),
    .checkedMagicLength = 11,
    .allowsLongerHeader = true,
    .reuses = frame::FreeSlot::kFirst};

void CopyWhole(std::string_view old, std::span<char> record) {
  std::ranges::copy(old, record.begin());
}

// What follows a text's terminator in the old file is leftover memory, and stays behind.
void CopyNumberAndTexts(std::string_view old, std::span<char> record) {
  const auto copyText = [&](std::size_t offset, std::size_t width) {
    CopyWhole(platform::FieldText(old.substr(offset, width)), record.subspan(offset));
  };
  CopyWhole(old.substr(0, sizeof OrbelClientInfo::clientNumber), record);
  copyText(offsetof(OrbelClientInfo, hostText), sizeof OrbelClientInfo::hostText);
  copyText(offsetof(OrbelClientInfo, portalClientId), sizeof OrbelClientInfo::portalClientId);
}

void CopyNumberAndFourSlots(std::string_view old, std::span<char> record) {
  CopyWhole(old.substr(0, offsetof(OrbelYearlyDataT1, slots) + 4 * sizeof(EsignEvent)), record);
}

constexpr int kClientFile = 0;

// The way from an older version of a file to the current one.
struct Upgrade {
  int file;  // `kClientFile`, or the module whose yearly files it is for.
  std::string_view fromVersion;
  std::size_t oldRecordSize;
  const char* copySuffix;
  const RecordFormat& to;
  void (*convert)(std::string_view old, std::span<char> record);
};

constexpr Upgrade kUpgrades[] = {
    {kClientFile, "01.002", 108, ".bak", kClientFormat, CopyNumberAndTexts},
    {kClientFile, "02.001", 168, ".bak", kClientFormat, CopyWhole},
    {1, "01.001", 408, "_v1.bak", kYearlyFormat<OrbelYearlyDataT1>, CopyNumberAndFourSlots},
    {1, "02.001", 408, "_v2.bak", kYearlyFormat<OrbelYearlyDataT1>, CopyNumberAndFourSlots},
    {2, "01.001", 660, ".bak", kYearlyFormat<OrbelYearlyDataT2>, CopyWhole},
};

bool g_yearlyDataCorrupted = false;

std::string GetClientFilePath() { return frame::ModuleFile("ORBELDB", frame::LongDataRoot()); }

std::string GetYearlyFilePath(int year) {
  const char letter = frame::ModuleLetter().value_or('P');
  return fmt::format("{}{}\\{}.{}{}", frame::ModuleFolder(frame::LongDataRoot()), year,
                     frame::ModuleFileName("ORDB"), letter, year % 100);
}

}  // namespace

CacheFile::CacheFile(std::string path, const RecordFormat& format, std::optional<int> year)
    : path_(std::move(path)), format_(format), year_(year) {}

CacheFile CacheFile::Clients() { return {GetClientFilePath(), kClientFormat, std::nullopt}; }

template <class Record>
CacheFile CacheFile::Yearly(int year) {
  return {GetYearlyFilePath(year), kYearlyFormat<Record>, year};
}
template CacheFile CacheFile::Yearly<OrbelYearlyDataT1>(int year);
template CacheFile CacheFile::Yearly<OrbelYearlyDataT2>(int year);

bool CacheFile::IsMissing() const {
  return platform::IsMissing(platform::CheckExists(path_).error());
}

const CacheFile& CacheFile::Created() const {
  std::ignore = FixedRecordFile::Create(path_, format_);
  return *this;
}

void CacheFile::CheckVersion() const {
  const auto turn = platform::LockFile::AcquireFor(path_);
  if (turn) std::ignore = UseAsItIs([&](const auto& records) { return UpgradeIfOld(records); });
}

// The old file stays locked until the new one has taken its place, and the copy is whole first.
platform::Status CacheFile::UpgradeIfOld(const FixedRecordFile& records) const {
  const auto* upgrade = std::ranges::find_if(kUpgrades, [&](const Upgrade& candidate) {
    const bool forThisFile =
        candidate.file == kClientFile ? !year_ : year_ && candidate.file == g_nTxMode;
    return forThisFile && candidate.fromVersion == records.version();
  });
  if (upgrade == std::end(kUpgrades)) return {};

  const auto converted = records.Converted(upgrade->to, upgrade->oldRecordSize, upgrade->convert);
  if (!converted) return converted.error();
  const platform::Status copied = platform::CopyFile(records.file(), path_ + upgrade->copySuffix);
  return copied ? platform::WriteFile(path_, *converted) : copied;
}

void CacheFile::NoteBadHeader() const { g_yearlyDataCorrupted |= year_.has_value(); }

// Each user keeps one copy of each yearly file. The change stands whether or not it can be made.
void CacheFile::BackupYearlyFile(const FixedRecordFile& records) const {
  using namespace frame::setup_field;
  const std::string folder =
      fmt::format("{}backup\\esig\\{}", frame::ModuleFolder(frame::LongDataRoot()), *year_);
  const std::string name =
      fmt::format("{}_{}.bak", platform::FileNameOf(path_), setup::ReadText(kUserId, kUserIdWidth));
  if (!platform::CreateFolders(folder)) return;
  std::ignore = platform::CopyFile(records.file(), platform::JoinPath(folder, name));
}

bool HasSeenCorruptYearlyFile() { return g_yearlyDataCorrupted; }

}  // namespace varnix::portal
