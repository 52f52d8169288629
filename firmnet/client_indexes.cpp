#include "varnix/client_indexes.h"

#include <algorithm>
#include <tuple>

#include "frame/basic_state.h"
#include "frame/fixed_record_file.h"
#include "frame/record_results.h"
#include "platform/files/file_system.h"

namespace varnix::firmnet {
namespace {

using frame::FixedRecordFile;
using platform::Error;
using platform::Result;
using platform::Status;

constexpr int kFirstLedgroveYear = 2016;

// An index of client numbers: a record file in the module folder whose magic is never checked.
template <class Record>
class ClientIndex {
 public:
  constexpr ClientIndex(const char* suffix, const char* magic, std::size_t magicWidth,
                        std::size_t versionWidth)
      : suffix_(suffix),
        format_{.magic = magic,
                .magicWidth = magicWidth,
                .version = "01.001",
                .versionWidth = versionWidth,
                .recordLength = sizeof(Record),
                .checkedMagicLength = 0,
                .allowsLongerHeader = true,
                .reuses = frame::FreeSlot::kLast} {}

  bool Put(const Record& record) const {
    const auto put = [&](const auto& file) { return file.Put(platform::BytesOf(record)); };
    return record.ClientNumber > 0 &&
           frame::Guarded(false, [&] { return Created().Use(put).ok(); });
  }

  Result<std::vector<Record>> SortedList() const {
    auto records = Created().Use([](const FixedRecordFile& file) { return file.List<Record>(); });
    if (records) std::ranges::sort(*records, {}, &Record::ClientNumber);
    return records;
  }

  Result<Record> Find(std::int32_t number) const {
    return Use([&](const FixedRecordFile& file) { return file.Find<Record>(number); });
  }

  // The next three take a missing file for one without the client.

  Status Has(std::int32_t number) const { return MissingAsNotFound(Find(number).error()); }

  Status Free(std::int32_t number) const {
    return MissingAsNotFound(
        Use([&](const auto& file) { return file.Free(sizeof(Record), number); }));
  }

  Status Renumber(std::int32_t from, std::int32_t to) const {
    return MissingAsNotFound(
        Use([&](const auto& file) { return file.Renumber(sizeof(Record), from, to); }));
  }

  // A failure to create the file shows when it is opened.
  const ClientIndex& Created() const {
    std::ignore = FixedRecordFile::Create(Path(), format_);
    return *this;
  }

 private:
  static Status MissingAsNotFound(Status status) {
    return platform::IsMissing(status.error()) ? Error::kNotFound : status;
  }

  std::string Path() const { return frame::ModuleFile(suffix_, frame::LongDataRoot()); }

  template <class Work>
  auto Use(Work work) const {
    return FixedRecordFile::Use(Path(), format_, work);
  }

  const char* suffix_;
  frame::RecordFormat format_;
};

constexpr ClientIndex<PortfileClientInfo> kPortvane("CPDB", "CPINFO", 8, 8);
// The version's field has a ninth byte here, which aligns the two lengths.
constexpr ClientIndex<LedgroveClientInfo> kLedgrove("LEDGROVEDB", "LEDGROVEDB", 11, 9);

}  // namespace
}  // namespace varnix::firmnet

using namespace varnix::firmnet;
using varnix::frame::ReportFound;
using varnix::frame::ReportValue;

bool AddOrUpdatePortvaneInfo(const PortfileClientInfo& client) { return kPortvane.Put(client); }

bool ReadPortvaneInfo(PortfileClientInfo& client, std::int32_t clientNumber) {
  client = {};
  bool unreadable = false;
  ReportFound(unreadable,
              [&] { return varnix::frame::CopyOut(kPortvane.Find(clientNumber), client); });
  return !unreadable;
}

bool ClientPortalDelete(std::int32_t clientNumber, bool& busy) {
  return ReportFound(busy, [&] { return kPortvane.Free(clientNumber); });
}

bool ClientPortalRenumber(std::int32_t oldNumber, std::int32_t newNumber, bool& busy) {
  return ReportFound(busy, [&] { return kPortvane.Renumber(oldNumber, newNumber); });
}

std::vector<std::int32_t> GetPortvaneList(bool& busy) {
  return ReportValue(busy, []() -> Result<std::vector<std::int32_t>> {
    const auto clients = kPortvane.SortedList();
    if (!clients) return clients.error();
    std::vector<std::int32_t> numbers(clients->size());
    std::ranges::transform(*clients, numbers.begin(), &PortfileClientInfo::ClientNumber);
    return numbers;
  });
}

bool IsUserExist(std::int32_t clientNumber, bool& busy) {
  return ReportFound(busy, [&] { return kPortvane.Has(clientNumber); });
}

bool AddOrUpdateLedgroveClientInfo(const LedgroveClientInfo& client) {
  return kLedgrove.Put(client);
}

std::vector<LedgroveClientInfo> GetLedgroveClientInfo(bool& busy) {
  return ReportValue(busy, [] { return kLedgrove.SortedList(); });
}

bool GetLedgroveClientInfo(LedgroveClientInfo& client, std::int32_t clientNumber, bool& busy) {
  return ReportFound(
      busy, [&] { return varnix::frame::CopyOut(kLedgrove.Created().Find(clientNumber), client); });
}

bool DeleteLedgroveClient(std::int32_t clientNumber, bool& busy) {
  return ReportFound(busy, [&] { return kLedgrove.Free(clientNumber); });
}

bool LedgroveClientRenumber(std::int32_t oldNumber, std::int32_t newNumber, bool& busy) {
  return ReportFound(busy, [&] { return kLedgrove.Renumber(oldNumber, newNumber); });
}

bool IsLedgroveEnabled() { return g_nCurrentYear >= kFirstLedgroveYear; }
