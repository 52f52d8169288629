// The portal cache through its exports, against reading the same files and, for the join, making
// the same rows.

#include "testkit/builders/record_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "bench/case.h"
#include "platform/bytes.h"
#include "testkit/installation.h"
#include "varnix/portal_cache.h"

namespace varnix::bench {
namespace {

using namespace testkit;

constexpr int kManyClients = 100'000;
constexpr int kJoinedClients = 10'000;

// The shapes of the files, as their headers give them.
constexpr std::size_t kClientHeader = 20;
constexpr std::size_t kClientRecord = sizeof(OrbelClientInfo);
constexpr std::size_t kYearlyHeader = 26;
constexpr std::size_t kYearlyRecord = sizeof(OrbelYearlyDataT1);

struct Cache {
  explicit Cache(int clients, bool withYear = false) {
    std::string clientBytes = ClientFileHeader();
    std::string yearBytes = YearlyFileHeader(1);
    for (int number = 1; number <= clients; ++number) {
      clientBytes += FilledRecord(number, sizeof(OrbelClientInfo));
      if (withYear) yearBytes += FilledRecord(clients + 1 - number, sizeof(OrbelYearlyDataT1));
    }
    WriteBytes(clientFile, clientBytes);
    WriteBytes(yearlyFile, yearBytes);
    installation.Start();
  }

  Installation installation;
  fs::path clientFile = installation.module() / "VX1ORBELDB";
  fs::path yearlyFile = installation.module() / "2025/VX1ORDB.P25";
  bool failed = false;
};

std::unique_ptr<char[]> ReadIntoNewBuffer(const fs::path& path) {
  const int file = open(path.c_str(), O_RDONLY);
  const off_t size = lseek(file, 0, SEEK_END);
  auto buffer = std::make_unique_for_overwrite<char[]>(size);
  benchmark::DoNotOptimize(pread(file, buffer.get(), size, 0));
  close(file);
  return buffer;
}

void Lookup(benchmark::State& state) {
  Cache cache(kManyClients);
  OrbelClientInfo client{};
  for (auto _ : state) {
    if (!GetOrbelClientInfo(client, kManyClients, cache.failed)) state.SkipWithError("not found");
  }
}

void LookupFloor(benchmark::State& state) {
  const Cache cache(kManyClients);
  std::string block(64 * 1024, '\0');
  for (auto _ : state) {
    const int file = open(cache.clientFile.c_str(), O_RDWR);
    struct flock lock = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = 0, .l_len = 20};
    if (fcntl(file, F_OFD_SETLK, &lock) != 0) state.SkipWithError("not locked");
    while (read(file, block.data(), block.size()) > 0) continue;
    close(file);
  }
}

void List(benchmark::State& state) {
  Cache cache(kManyClients);
  for (auto _ : state) {
    if (GetOrbelClientInfo(cache.failed).size() != kManyClients) state.SkipWithError("not listed");
  }
}

void ListFloor(benchmark::State& state) {
  const Cache cache(kManyClients);
  for (auto _ : state) benchmark::DoNotOptimize(ReadIntoNewBuffer(cache.clientFile));
}

void Join(benchmark::State& state) {
  Cache cache(kJoinedClients, true);
  for (auto _ : state) {
    const auto clients = GetOrbelClientInfoT1Ex(2025, cache.failed);
    if (cache.failed || clients.back().yearlyData.clientNumber != kJoinedClients) {
      state.SkipWithError("not joined");
    }
  }
}

// The rows that the join returns, each made once from its client's record. Each yearly record is
// then copied into its client's row, found in a table indexed by client number.
void JoinFloor(benchmark::State& state) {
  const Cache cache(kJoinedClients, true);
  for (auto _ : state) {
    const auto clients = ReadIntoNewBuffer(cache.clientFile);
    const auto years = ReadIntoNewBuffer(cache.yearlyFile);
    std::vector<OrbelClientInfoT1Ex> rows;
    rows.reserve(kJoinedClients);
    std::vector<OrbelClientInfoT1Ex*> rowOf(kJoinedClients + 1);
    for (std::size_t at = kClientHeader; rows.size() < kJoinedClients; at += kClientRecord) {
      OrbelClientInfoT1Ex& row = rows.emplace_back();
      std::memcpy(&row.clientInfo, &clients[at], kClientRecord);
      rowOf[row.clientInfo.clientNumber] = &row;
    }
    for (std::size_t at = kYearlyHeader; at < kYearlyHeader + kJoinedClients * kYearlyRecord;
         at += kYearlyRecord) {
      const std::span<const char> record(&years[at], kYearlyRecord);
      std::memcpy(&rowOf[platform::Load<std::int32_t>(record)]->yearlyData, record.data(),
                  record.size());
    }
    benchmark::DoNotOptimize(rows.data());
  }
}

const Case kLookup("record_lookup", 1.5, Lookup, LookupFloor);
const Case kList("record_list", 2, List, ListFloor);
const Case kJoin("record_join", 1.5, Join, JoinFloor);

}  // namespace
}  // namespace varnix::bench
