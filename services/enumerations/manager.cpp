#include "frame/host_buffer.h"
#include "services/enumerations/enumeration_file.h"

namespace varnix::services {
namespace {

enum InitError { kLoaded = 0, kNotOpened = 1, kCutShort = 2, kNoMemory = 3 };

constexpr int kDefaultBaseYear = 1995;
constexpr unsigned kBaseYearBit = 0x80;
constexpr std::int64_t kLastYearBit = 7;

InitError Load(std::string_view path, std::shared_ptr<const EnumerationFile>& loaded) try {
  auto file = platform::File::Open(path, platform::Access::kRead);
  if (!file) return kNotOpened;
  auto tables = std::make_shared<EnumerationFile>(EnumerationFile{std::move(*file)});
  if (!tables->LoadTables()) return kCutShort;
  loaded = std::move(tables);
  return kLoaded;
} catch (const std::bad_alloc&) {
  return kNoMemory;
}

std::int64_t FullYear(std::int64_t year) {
  return year + (year < 80 ? 2000 : year <= 198 ? 1900 : 0);
}

// Entry 0 of a table is only there so that 0 can mean none.
template <class Record>
const Record* EntryOf(const std::vector<Record>& table, unsigned number) {
  return number > 0 && number < table.size() ? &table[number] : nullptr;
}

}  // namespace
}  // namespace varnix::services

using namespace varnix;
using namespace varnix::services;

bool EnumMgr::Init(const char* fileName, int* error) {
  const InitError outcome =
      file_ ? kLoaded
            : frame::Guarded(kNotOpened, [&] { return Load(platform::TextOf(fileName), file_); });
  if (error != nullptr) *error = outcome;
  return outcome == kLoaded;
}

void EnumMgr::Clear() { file_ = nullptr; }

const EnumSelectStruct* EnumMgr::GetSetInfo(unsigned set) const {
  return file_ ? EntryOf(file_->sets, set) : nullptr;
}

const EnumItemStruct* EnumMgr::GetItemInfo(unsigned pos) const {
  return file_ ? EntryOf(file_->items, pos) : nullptr;
}

unsigned EnumMgr::GetGlobalItemPos(unsigned set, unsigned handle) const {
  const EnumSelectStruct* record = GetSetInfo(set);
  if (record == nullptr) return 0;
  for (unsigned pos = record->firstItem; pos < EndOf(*record); ++pos) {
    const EnumItemStruct* item = GetItemInfo(pos);
    if (item != nullptr && item->handle == handle) return pos;
  }
  return 0;
}

bool EnumMgr::GetText(char* buf, unsigned len, unsigned textIndex) const {
  const std::span<char> buffer = frame::HostBuffer(buf, len);
  std::ranges::fill(buffer, '\0');
  return file_ && file_->ReadText(textIndex, buffer);
}

bool EnumMgr::GetText(char* buf, unsigned* len, unsigned set, unsigned handle) const {
  if (len == nullptr) return false;
  std::ranges::fill(frame::HostBuffer(buf, *len), '\0');
  const EnumItemStruct* item = GetItemInfo(GetGlobalItemPos(set, handle));
  if (item == nullptr) return false;
  const unsigned count = std::min<unsigned>(*len, item->textLength);
  if (!GetText(buf, count, item->textIndex)) return false;
  *len = count;
  return true;
}

bool EnumMgr::IsForYear(char yearMask, unsigned year) const {
  const std::int64_t distance = FullYear(year) - (file_ ? file_->baseYear : kDefaultBaseYear);
  const unsigned bit = kBaseYearBit >> std::clamp<std::int64_t>(distance, 0, kLastYearBit);
  return yearMask == 0 || (static_cast<std::uint8_t>(yearMask) & bit) != 0;
}

bool EnumMgr::IsForJurisdiction(unsigned short jurIndex, unsigned short filter) const {
  const unsigned mask = file_ ? file_->JurisdictionMask(jurIndex) : 0;
  return mask == 0 || (mask & filter) >> 1 != 0;
}

bool EnumMgr::IsValidSet(unsigned set) const { return GetSetInfo(set) != nullptr; }

bool EnumMgr::IsValidTextIdx(unsigned index) const {
  return file_ && index > 0 && index < file_->textSize;
}
