#pragma once

// The bytes of the shared record files, written out from their formats.

#include <cstring>
#include <initializer_list>
#include <string>

#include "testkit/files.h"

namespace varnix::testkit {

inline std::string ClientFileHeader(std::string_view version = "03.001", int recordLength = 168) {
  return Padded("ORBELDB", 8) + Padded(version, 8) + Le16(20) + Le16(recordLength);
}

inline std::string YearlyFileHeader(int module, std::string_view version, int recordLength) {
  return Padded("ORBELYEARLYT" + std::to_string(module), 14) + Padded(version, 8) + Le16(26) +
         Le16(recordLength);
}

inline std::string YearlyFileHeader(int module) {
  return module == 1 ? YearlyFileHeader(1, "03.001", 1234) : YearlyFileHeader(2, "02.001", 660);
}

inline std::string PortvaneIndexHeader() {
  return Padded("CPINFO", 8) + Padded("01.001", 8) + Le16(20) + Le16(76);
}

inline std::string LedgroveIndexHeader() {
  return Padded("LEDGROVEDB", 11) + Padded("01.001", 8) + '\0' + Le16(24) + Le16(32);
}

inline std::string ClientRecord(int number, std::string_view portalId = "",
                                std::string_view officerLink = "") {
  return Le32(number) + Padded("", 25) + Padded(portalId, 64) + Padded(officerLink, 60) +
         Padded("", 15);
}

/// A record of any of the files: its number, then `fill` throughout. A free slot is all zero.
inline std::string FilledRecord(int number, std::size_t size, char fill = 'x') {
  return Le32(number) + std::string(size - 4, number == 0 ? '\0' : fill);
}

inline std::string FilledRecords(std::initializer_list<int> numbers, std::size_t size) {
  std::string records;
  for (const int number : numbers) records += FilledRecord(number, size);
  return records;
}

/// Stored bytes as the host holds them in memory, and the way back.
template <class Record>
Record RecordFrom(const std::string& bytes) {
  Record record;
  std::memcpy(&record, Padded(bytes, sizeof record).data(), sizeof record);
  return record;
}

template <class Record>
Record Filled(int number, char fill = 'x') {
  return RecordFrom<Record>(FilledRecord(number, sizeof(Record), fill));
}

template <class Record>
std::string StoredForm(const Record& record) {
  return {reinterpret_cast<const char*>(&record), sizeof record};
}

}  // namespace varnix::testkit
