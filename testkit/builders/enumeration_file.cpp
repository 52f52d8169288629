#include "testkit/builders/enumeration_file.h"

#include "testkit/files.h"

namespace varnix::testkit {
namespace {

std::string Byte(std::int64_t value) { return {static_cast<char>(value)}; }

// Entry 0 of each is a filler.
struct Tables {
  int version;
  std::size_t textUnit = version >= 8 ? 16 : version >= 4 ? 8 : 1;
  int itemCount = 1;
  std::string sets = Padded("", 8);
  std::string items = Padded("", version >= 5 ? 22 : 12);
  std::string texts = Padded("", textUnit);
  std::string jurisdictions = Padded("", 2);

  void Add(const Choice& choice) {
    ++itemCount;
    items += version >= 5 ? Le32(choice.handle) : Le16(choice.handle);
    items += Byte(choice.yearMask) + Byte(choice.accelColumn) + Le16(texts.size() / textUnit) +
             Byte(std::ssize(choice.text)) + Byte(choice.flags) + Le16(std::ssize(jurisdictions)) +
             Le16(choice.subsets) + Padded("", version >= 5 ? 8 : 0);
    // Texts have no terminator, so the filling is something that would show.
    texts += choice.text;
    texts.append((textUnit - texts.size() % textUnit) % textUnit, '#');
    jurisdictions += Le16(choice.jurisdictions);
  }
};

}  // namespace

std::string EnumerationFileBytes(const std::vector<ChoiceList>& lists, int version, int baseYear) {
  Tables tables{version};
  for (const auto& [choices, otherTextHandle] : lists) {
    tables.sets +=
        Le16(tables.itemCount) + Le16(std::ssize(choices)) + Le16(0) + Le16(otherTextHandle);
    for (const Choice& choice : choices) tables.Add(choice);
  }
  const std::string counts = Le16(std::ssize(lists) + 1) + Le16(tables.itemCount) +
                             (version >= 4 ? Le32 : Le16)(std::ssize(tables.texts)) + tables.sets;

  constexpr int kYearBlock = 96;
  constexpr int kCountBlock = 108;
  const std::int64_t itemTable = kCountBlock + std::ssize(counts);
  const std::string header = Padded(Le32(0) + Le32(version), 28) + Le32(kYearBlock) + Le32(0) +
                             Le32(kCountBlock) + Le32(itemTable) +
                             Le32(itemTable + std::ssize(tables.items));
  return Padded(header, kYearBlock + 8) + Le32(baseYear) + counts + tables.items + tables.texts +
         Le16(std::ssize(tables.jurisdictions)) + tables.jurisdictions;
}

}  // namespace varnix::testkit
