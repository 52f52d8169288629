#include "frame/host_buffer.h"
#include "services/enumerations/enumeration_file.h"

using namespace varnix;
using namespace varnix::services;

bool EnumItem::Init(EnumMgr* manager, unsigned pos) {
  Clear();
  const EnumItemStruct* record = manager != nullptr ? manager->GetItemInfo(pos) : nullptr;
  if (record == nullptr) return false;
  manager_ = manager;
  record_ = *record;
  return true;
}

bool EnumItem::Init(EnumMgr* manager, unsigned set, unsigned handle) {
  return Init(manager, manager != nullptr ? manager->GetGlobalItemPos(set, handle) : 0);
}

void EnumItem::Clear() { *this = {}; }

unsigned EnumItem::GetHandle() const { return record_.handle; }
unsigned EnumItem::GetAccelCol() const { return record_.accelColumn; }
unsigned EnumItem::GetFlags() const { return record_.flags; }
bool EnumItem::IsOtherText() const { return (record_.flags & kOtherTextFlag) != 0; }
bool EnumItem::IsRestrictOnePerKwPerGrp() const { return (record_.flags & kOnePerGroupFlag) != 0; }

bool EnumItem::IsForYear(unsigned year) const {
  return manager_ == nullptr || manager_->IsForYear(static_cast<char>(record_.yearMask), year);
}

bool EnumItem::IsForJurisdiction(unsigned short filter) const {
  return manager_ == nullptr || manager_->IsForJurisdiction(record_.jurisdictionIndex, filter);
}

bool EnumItem::IsForSubSet(char letter) const {
  letter = platform::ToUpper(letter);
  if (manager_ == nullptr || letter < 'A' || letter > 'P') return true;
  return (record_.subsets >> (letter - 'A') & 1) != 0;
}

bool EnumItem::GetText(char* buf, unsigned len) const {
  std::ranges::fill(frame::HostBuffer(buf, len), '\0');
  return manager_ != nullptr &&
         manager_->GetText(buf, std::min<unsigned>(len, record_.textLength), record_.textIndex);
}

bool EnumSet::Init(EnumMgr* manager, unsigned set) {
  const EnumSelectStruct* record = manager != nullptr ? manager->GetSetInfo(set) : nullptr;
  manager_ = record != nullptr ? manager : nullptr;
  number_ = set;
  record_ = record != nullptr ? *record : EnumSelectStruct{};
  return record != nullptr;
}

void EnumSet::SetYearFilter(int year) { year_ = year; }
void EnumSet::SetJurFilter(int jurisdictions) { jurisdictions_ = jurisdictions; }
void EnumSet::SetSubSetFilter(char letter) { subset_ = letter; }
void EnumSet::ClearFilter() { year_ = jurisdictions_ = subset_ = 0; }

bool EnumSet::GetFirstItem(EnumItem* item, unsigned* pos) const {
  if (pos != nullptr) *pos = record_.firstItem;
  return GetNextItem(item, pos);
}

bool EnumSet::GetNextItem(EnumItem* item, unsigned* pos) const {
  if (item == nullptr || pos == nullptr || *pos < record_.firstItem) return false;
  while (*pos < EndOf(record_) && item->Init(manager_, *pos)) {
    ++*pos;
    if (Passes(*item)) return true;
  }
  return false;
}

bool EnumSet::GetItem(EnumItem* item, unsigned handle) const {
  return item != nullptr && item->Init(manager_, number_, handle);
}

bool EnumSet::Passes(const EnumItem& item) const {
  return (year_ == 0 || item.IsForYear(year_)) && item.IsForSubSet(subset_) &&
         (jurisdictions_ == 0 ||
          item.IsForJurisdiction(static_cast<std::uint16_t>(jurisdictions_)));
}
