#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "frame/boundary.h"
#include "frame/record_results.h"
#include "portal/cache/cache_file.h"
#include "varnix/portal_cache.h"
#include "varnix/startup.h"

namespace varnix::portal {
namespace {

using frame::FixedRecordFile;
using frame::Slot;
using platform::Error;
using platform::Result;
using platform::Status;

Result<std::vector<OrbelClientInfo>> ListClients() {
  return CacheFile::Clients().Created().Use(
      [](const FixedRecordFile& file) { return file.List<OrbelClientInfo>(); });
}

template <class Record>
Result<std::vector<Record>> ListYearly(int year) {
  const CacheFile yearly = CacheFile::Yearly<Record>(year);
  if (yearly.IsMissing()) return std::vector<Record>();
  return yearly.Use([](const FixedRecordFile& file) { return file.List<Record>(); });
}

template <class Record>
Status Find(const CacheFile& cache, std::int32_t clientNumber, Record& record) {
  const auto find = [&](const FixedRecordFile& file) { return file.Find<Record>(clientNumber); };
  return frame::CopyOut(cache.Use(find), record);
}

template <class Record>
Status FindYearly(int year, std::int32_t clientNumber, Record& record) {
  const CacheFile yearly = CacheFile::Yearly<Record>(year);
  return yearly.IsMissing() ? Error::kNotFound : Find(yearly, clientNumber, record);
}

// The yearly records go straight from the scan to their clients, of which several may share one.
template <class Joined>
Status AddYearlyData(const FixedRecordFile& yearly, std::vector<Joined>& clients) {
  // A hash table of chains through `clients`, made without an allocation for each.
  const std::size_t none = clients.size();
  std::vector<std::size_t> first(std::bit_ceil(none), none);
  std::vector<std::size_t> next(none);
  const auto chainOf = [&](std::int32_t number) -> auto& {
    return first[number & (first.size() - 1)];
  };
  for (std::size_t i = 0; i < none; ++i) {
    next[i] = std::exchange(chainOf(clients[i].clientInfo.clientNumber), i);
  }

  return yearly.Scan(sizeof Joined::yearlyData, [&](const Slot& slot) {
    for (std::size_t i = chainOf(slot.clientNumber()); i != none; i = next[i]) {
      auto& [client, data] = clients[i];
      if (client.clientNumber == slot.clientNumber() && data.clientNumber == 0) {
        std::memcpy(&data, slot.bytes.data(), sizeof data);
      }
    }
    return true;
  });
}

template <class Joined>
Result<std::vector<Joined>> Join(int year) {
  const auto clients = ListClients();
  if (!clients) return clients.error();
  std::vector<Joined> joined;
  joined.reserve(clients->size());
  for (const OrbelClientInfo& client : *clients) joined.emplace_back().clientInfo = client;

  const CacheFile yearly = CacheFile::Yearly<decltype(Joined::yearlyData)>(year);
  if (yearly.IsMissing()) return joined;
  const Status added = yearly.Use([&](const auto& file) { return AddYearlyData(file, joined); });
  if (!added) return added.error();
  return joined;
}

Result<OrbelClientInfoT2> FindPair(const FixedRecordFile& file, std::int32_t clientNumber) {
  OrbelClientInfoT2 pair{};
  const Status scanned = file.Scan(sizeof(OrbelClientInfo), [&](const Slot& slot) {
    if (slot.clientNumber() != clientNumber) return true;
    const auto client = slot.As<OrbelClientInfo>();
    (IsOfficer(client) ? pair.officer : pair.corporation) = client;
    (IsOfficer(client) ? pair.hasOfficer : pair.hasCorporation) = true;
    return true;
  });
  if (!scanned) return scanned.error();
  return pair;
}

}  // namespace
}  // namespace varnix::portal

using namespace varnix;
using namespace varnix::portal;
using frame::Guarded;
using frame::ReportFound;
using frame::ReportValue;

std::vector<OrbelClientInfo> GetOrbelClientInfo(bool& failed) {
  return ReportValue(failed, ListClients);
}

std::vector<OrbelYearlyDataT1> GetOrbelYearlyDataT1(std::int16_t year, bool& failed) {
  return ReportValue(failed, [&] { return ListYearly<OrbelYearlyDataT1>(year); });
}

std::vector<OrbelYearlyDataT2> GetOrbelYearlyDataT2(std::int16_t year, bool& failed) {
  return ReportValue(failed, [&] { return ListYearly<OrbelYearlyDataT2>(year); });
}

bool GetOrbelClientInfo(OrbelClientInfo& client, std::int32_t clientNumber, bool& failed) {
  return ReportFound(failed,
                     [&] { return Find(CacheFile::Clients().Created(), clientNumber, client); });
}

bool GetOrbelYearlyDataT1(OrbelYearlyDataT1& data, std::int32_t clientNumber, std::int16_t year,
                          bool& failed) {
  return ReportFound(failed, [&] { return FindYearly(year, clientNumber, data); });
}

bool GetOrbelYearlyDataT2(OrbelYearlyDataT2& data, std::int32_t clientNumber, std::int16_t year,
                          bool& failed) {
  return ReportFound(failed, [&] { return FindYearly(year, clientNumber, data); });
}

std::vector<OrbelClientInfoT1Ex> GetOrbelClientInfoT1Ex(std::int16_t year, bool& failed) {
  return ReportValue(failed, [&] { return Join<OrbelClientInfoT1Ex>(year); });
}

std::vector<OrbelClientInfoT2Ex> GetOrbelClientInfoT2Ex(std::int16_t year, bool& failed) {
  return ReportValue(failed, [&] { return Join<OrbelClientInfoT2Ex>(year); });
}

OrbelClientInfoT2 GetOrbelClientInfoT2(std::int32_t clientNumber, bool& failed) {
  const auto find = [&](const auto& file) { return FindPair(file, clientNumber); };
  return ReportValue(failed, [&] { return CacheFile::Clients().Created().Use(find); });
}

bool IsOrbelYearlyDataCorrupted() {
  if (!HasSeenCorruptYearlyFile()) {
    Guarded([] { CacheFile::Yearly<OrbelYearlyDataT1>(g_nCurrentYear).CheckVersion(); });
  }
  return HasSeenCorruptYearlyFile();
}
