#include "services/enumerations/enumeration_file.h"

#include <algorithm>

#include "platform/bytes.h"

namespace varnix::services {
namespace {

// The versions with which the format changed.
constexpr int kWideTextArea = 4;
constexpr int kWideItems = 5;
constexpr int kCoarseTextIndex = 8;

constexpr std::uint64_t kBaseYearInBlock = 8;

struct Header {
  char unused0[4];
  std::int32_t version;
  char unused8[20];
  std::uint32_t yearBlock;
  char unused32[4];
  std::uint32_t countBlock;
  std::uint32_t itemTable;
  std::uint32_t textBase;
  char unused48[48];
};
static_assert(sizeof(Header) == 96 && offsetof(Header, countBlock) == 36);

struct NarrowItem {
  std::uint16_t handle;
  std::uint8_t yearMask, accelColumn;
  std::uint16_t textIndex;
  std::uint8_t textLength, flags;
  std::uint16_t jurisdictionIndex, subsets;
};
static_assert(sizeof(NarrowItem) == 12);

// Reads on from a position. After a read has fallen short, the rest deliver zeros.
class Reader {
 public:
  explicit Reader(const platform::FileView& file) : file_(file) {}

  bool ok() const { return ok_; }

  Reader& At(std::uint64_t position) {
    position_ = position;
    return *this;
  }

  template <platform::Storable T>
  std::vector<T> Table(std::size_t count) {
    std::vector<T> table(count);
    const std::span bytes(reinterpret_cast<char*>(table.data()), count * sizeof(T));
    ok_ = ok_ && file_.ReadExactlyAt(position_, bytes);
    position_ += bytes.size();
    return table;
  }

  template <platform::Storable T>
  T Next() {
    return Table<T>(1).front();
  }

 private:
  platform::FileView file_;
  std::uint64_t position_ = 0;
  bool ok_ = true;
};

std::vector<EnumItemStruct> Widen(const std::vector<NarrowItem>& narrow) {
  std::vector<EnumItemStruct> items(narrow.size());
  std::ranges::transform(narrow, items.begin(), [](const NarrowItem& item) -> EnumItemStruct {
    return {item.handle,     item.yearMask, item.accelColumn,       item.textIndex,
            item.textLength, item.flags,    item.jurisdictionIndex, item.subsets};
  });
  return items;
}

void MarkOtherText(const EnumSelectStruct& set, std::span<EnumItemStruct> items) {
  if (set.otherTextHandle == 0) return;
  for (unsigned pos = set.firstItem; pos < EndOf(set) && pos < items.size(); ++pos) {
    if (items[pos].handle == set.otherTextHandle) items[pos].flags |= kOtherTextFlag;
  }
}

}  // namespace

bool EnumerationFile::LoadTables() {
  Reader reader(file);
  const auto header = reader.Next<Header>();
  version = header.version;
  textBase = header.textBase;
  baseYear = reader.At(header.yearBlock + kBaseYearInBlock).Next<std::int32_t>();

  const auto setCount = reader.At(header.countBlock).Next<std::uint16_t>();
  const auto itemCount = reader.Next<std::uint16_t>();
  textSize = version >= kWideTextArea ? reader.Next<std::uint32_t>() : reader.Next<std::uint16_t>();
  sets = reader.Table<EnumSelectStruct>(setCount);

  reader.At(header.itemTable);
  items = version >= kWideItems ? reader.Table<EnumItemStruct>(itemCount)
                                : Widen(reader.Table<NarrowItem>(itemCount));

  const auto jurisdictionSize = reader.At(std::uint64_t{textBase} + textSize).Next<std::uint16_t>();
  jurisdictions = reader.Table<char>(jurisdictionSize);

  for (std::size_t set = 1; set < sets.size(); ++set) MarkOtherText(sets[set], items);
  return reader.ok();
}

bool EnumerationFile::ReadText(unsigned textIndex, std::span<char> buffer) const {
  const std::uint64_t scale = version >= kCoarseTextIndex ? 16 : version >= kWideTextArea ? 8 : 1;
  const std::uint64_t offset = textIndex * scale;
  if (offset == 0 || offset >= textSize) return false;
  const std::size_t size = std::min<std::uint64_t>(buffer.size(), textSize - offset);
  return file.ReadAt(textBase + offset, buffer.first(size)).value_or(0) > 0;
}

std::uint16_t EnumerationFile::JurisdictionMask(std::uint16_t index) const {
  if (index == 0 || index + sizeof(std::uint16_t) > jurisdictions.size()) return 0;
  return platform::Load<std::uint16_t>(jurisdictions, index);
}

}  // namespace varnix::services
