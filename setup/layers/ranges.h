#pragma once

// Bringing a keyword's value into its range, and saying so in the log.

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "setup/layers/dictionary.h"

namespace varnix::setup {

/// `shown` is the value as it was found in `source`. That of a secret stays out of the line.
void LogBelow(std::string_view context, std::string_view limit, std::string_view mark,
              const Keyword& keyword, std::string_view shown, std::string_view source);
void LogAbove(std::string_view context, std::string_view limit, const Keyword& keyword,
              std::string_view shown, std::string_view source);

/// What is done about a number out of range, in one direction of the conversion.
struct Complaint {
  std::string_view context, mark, shown, source;
  bool quietAbove;
};

template <class Number>
Number IntoRange(Number number, const Keyword& keyword, const Complaint& complaint) {
  if (!keyword.range) return number;
  using Compared = std::common_type_t<Number, std::int32_t>;
  const auto& [context, mark, shown, source, quietAbove] = complaint;
  if (number < static_cast<Compared>(keyword.range->minimum)) {
    LogBelow(context, "", mark, keyword, shown, source);
    return static_cast<Number>(keyword.range->minimum);
  }
  if (number > static_cast<Compared>(keyword.range->maximum)) {
    if (!quietAbove) LogAbove(context, "", keyword, shown, source);
    return static_cast<Number>(keyword.range->maximum);
  }
  return number;
}

}  // namespace varnix::setup
