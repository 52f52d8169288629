#include "frame/boundary.h"
#include "platform/bytes.h"
#include "platform/text.h"
#include "portal/cache/cache_file.h"
#include "portal/cache/years.h"
#include "varnix/portal_cache.h"
#include "varnix/startup.h"

namespace varnix::portal {
namespace {

using frame::Slot;

// Only T1 has one record for each number.
bool IsSameClient(const OrbelClientInfo& a, const OrbelClientInfo& b) {
  return g_nTxMode == 1 || platform::FieldText(a.officerLink) == platform::FieldText(b.officerLink);
}

template <class Record>
bool PutYearly(const Record& data, int year) {
  const auto put = [&](const auto& file) { return file.Put(platform::BytesOf(data)); };
  return data.clientNumber > 0 && frame::Guarded(false, [&] {
           return CacheFile::Yearly<Record>(year).Created().Change(put).ok();
         });
}

template <class Work>
bool ChangeIfPresent(const CacheFile& cache, Work work) {
  return cache.IsMissing() || cache.Change(work);
}

// Tries every year, whatever became of the others. `work` gets the file and its record size.
template <class Work>
bool ChangeYears(YearRange years, Work work) {
  if (g_nTxMode == 3 || g_nTxMode == 4) return true;  // They have no yearly files.
  const auto change = [&](const frame::FixedRecordFile& file) -> platform::Status {
    if (g_nTxMode == 1) return work(file, sizeof(OrbelYearlyDataT1));
    if (g_nTxMode == 2) return work(file, sizeof(OrbelYearlyDataT2));
    return platform::Error::kInvalidParameter;
  };
  bool allChanged = true;
  for (int year = years.newest; year >= years.oldest; --year) {
    // Only the header of a new file depends on the record's type, and none is created here.
    allChanged &= ChangeIfPresent(CacheFile::Yearly<OrbelYearlyDataT1>(year), change);
  }
  return allChanged;
}

bool DeleteClientRecord(std::int32_t clientNumber, bool officer) {
  const auto same = [&](const Slot& slot) {
    return IsOfficer(slot.As<OrbelClientInfo>()) == officer;
  };
  return ChangeIfPresent(CacheFile::Clients(), [&](const auto& file) {
    return file.Free(sizeof(OrbelClientInfo), clientNumber, same);
  });
}

bool RenumberClientRecords(std::int32_t oldNumber, std::int32_t newNumber) {
  // A corporation and its officer move together.
  const auto matches = g_nTxMode == 1 ? frame::Matches::kFirst : frame::Matches::kAll;
  return ChangeIfPresent(CacheFile::Clients(), [&](const auto& file) {
    return file.Renumber(sizeof(OrbelClientInfo), oldNumber, newNumber, matches);
  });
}

}  // namespace
}  // namespace varnix::portal

using namespace varnix;
using namespace varnix::portal;
using frame::Guarded;

bool AddOrUpdateOrbelClientInfo(const OrbelClientInfo& client) {
  const auto same = [&](const Slot& slot) {
    return IsSameClient(slot.As<OrbelClientInfo>(), client);
  };
  const auto put = [&](const auto& file) { return file.Put(platform::BytesOf(client), same); };
  return client.clientNumber > 0 &&
         Guarded(false, [&] { return CacheFile::Clients().Created().Change(put).ok(); });
}

bool AddOrUpdateOrbelYearlyDataT1(const OrbelYearlyDataT1& data, std::int16_t year) {
  return PutYearly(data, year);
}

bool AddOrUpdateOrbelYearlyDataT2(const OrbelYearlyDataT2& data, std::int16_t year) {
  return PutYearly(data, year);
}

void DeleteOrbelClient(std::int32_t clientNumber, bool officer, bool& failed) {
  const auto free = [&](const auto& file, auto size) { return file.Free(size, clientNumber); };
  failed = !Guarded(false, [&] {
    const bool deleted = DeleteClientRecord(clientNumber, officer);
    return ChangeYears(EsignatureYears(), free) && deleted;
  });
}

void OrbelClientRenumber(std::int32_t oldNumber, std::int32_t newNumber, bool& failed) {
  const auto renumber = [&](const auto& file, auto size) {
    return file.Renumber(size, oldNumber, newNumber);
  };
  failed = !Guarded(false, [&] {
    const bool renumbered = RenumberClientRecords(oldNumber, newNumber);
    return ChangeYears(InstalledYears(), renumber) && renumbered;
  });
}
