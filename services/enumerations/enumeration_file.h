#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "varnix/enumerations.h"

namespace varnix::services {

inline constexpr std::uint8_t kOnePerGroupFlag = 1 << 0;
inline constexpr std::uint8_t kOtherTextFlag = 1 << 1;

/// The position after a set's last item, which a damaged file may put beyond the table.
constexpr unsigned EndOf(const EnumSelectStruct& set) {
  return set.firstItem + set.itemCount % 10000U;
}

/// The tables of an open file; the texts stay on disk. It never changes once it is loaded, which is
/// why copies of a manager can share it.
struct EnumerationFile {
  /// False when the file ends too soon or cannot be read.
  bool LoadTables();

  /// Fills `buffer` as far as the text area goes. False when the index names no text.
  bool ReadText(unsigned textIndex, std::span<char> buffer) const;

  /// 0, for every jurisdiction, when the index names no mask.
  std::uint16_t JurisdictionMask(std::uint16_t index) const;

  platform::File file;
  std::int32_t version = 0;
  std::int32_t baseYear = 0;
  std::uint32_t textBase = 0;
  std::uint32_t textSize = 0;
  std::vector<EnumSelectStruct> sets = {};
  std::vector<EnumItemStruct> items = {};
  std::vector<char> jurisdictions = {};
};

}  // namespace varnix::services
