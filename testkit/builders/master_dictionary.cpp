#include "testkit/builders/master_dictionary.h"

#include <fmt/format.h>

namespace varnix::testkit {

std::string MasterDictionary::Bytes() const {
  constexpr int kFirstKeyword = 100;
  std::string entries, names, firsts, lengths, offsets, minima, maxima, types, rangeIndexes;
  int keywords = 0;
  int ranges = 0;
  for (const Section& section : sections) {
    names += Padded(section.name, 15);
    firsts += Le16(keywords);
    for (const Keyword& keyword : section.keywords) {
      entries += Padded(keyword.name, 16) + Le32(kFirstKeyword + keywords++);
      lengths += Le16(keyword.length);
      offsets += Le32(keyword.offset);
      types += keyword.type;
      const bool ranged = keyword.minimum != 0 || keyword.maximum != 0;
      rangeIndexes += Le16(ranged ? ranges++ : -1);
      if (ranged) minima += Le32(keyword.minimum);
      if (ranged) maxima += Le32(keyword.maximum);
    }
  }
  return Le16(0) + Le16(std::ssize(sections)) + Le16(kFirstKeyword + keywords) +
         Le16(kFirstKeyword) + Le16(std::ssize(defaults)) + Le16(ranges) + entries + defaults +
         names + firsts + lengths + offsets + minima + maxima + types + rangeIndexes;
}

fs::path MasterDictionary::InstallIn(const Installation& installation, int year) const {
  const fs::path version = installation.program() / fmt::format("VX1WVE{:02}", year % 100);
  if (!fs::exists(version)) WriteBytes(version, "");
  fs::path path = installation.program() / fmt::format("vx1w7_{:02}.VX", year % 100);
  WriteBytes(path, Bytes());
  return path;
}

MasterDictionary SampleDictionary() {
  MasterDictionary dictionary{{
      {"Session",
       {{"Language", 'S', 1062, 1}, {"TaxYear", 'I', 2130, 2, 1990, 2030}, {"User", 'S', 980, 5}}},
      {"Firm",
       {{"Name", 'S', 2302, 41}, {"Copies", 'C', 100, 1, 1, 9}, {"OrbelPassword", 'S', 104, 4}}},
      {"Billing",
       {{"Rate", 'F', 200, 4, 0, 500},
        {"Invoice", 'L', 204, 4, -5, 100000},
        {"Days", 'I', 208, 2, 1, 90}}},
      {"Screen",
       {{"Blend", 'B', 300, 6},
        {"Colours", 'T', 306, 3},
        {"Corner", 'U', 310, 4},
        {"Masks", 'V', 314, 8},
        {"Verify", 'S', 322, 4, 1, 50},
        {"Mouse", 'C', 330, 1},
        {"Wheel", 'C', 331, 1}}},
  }};
  dictionary.SetDefault(1062, "E");
  dictionary.SetDefault(2130, Le16(2025));
  dictionary.SetDefault(100, "\1");
  dictionary.SetDefault(208, Le16(30));
  return dictionary;
}

}  // namespace varnix::testkit
