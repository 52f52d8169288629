#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnix::testkit {

struct Choice {
  std::uint32_t handle;
  std::string text;
  int yearMask = 0;
  int jurisdictions = 0;
  int subsets = 0;
  int flags = 0;
  int accelColumn = 0;
};

struct ChoiceList {
  std::vector<Choice> choices;
  int otherTextHandle = 0;
};

/// A keyword enumeration file whose sets, from 1 on, are `lists`. Its count block is at 108.
std::string EnumerationFileBytes(const std::vector<ChoiceList>& lists, int version = 8,
                                 int baseYear = 2020);

}  // namespace varnix::testkit
