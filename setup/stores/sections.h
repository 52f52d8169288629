#pragma once

// The text of a setup store's file. Lines are written with a CR alone, and read with any end.

#include <optional>
#include <string>
#include <string_view>

namespace varnix::setup {

inline constexpr std::size_t kLongestStoreLine = 511;

struct StoreLine {
  std::string_view text;
  std::size_t offset;
};

/// The first line from `position` on that is not empty and has an end. `position` moves behind it.
std::optional<StoreLine> NextLine(std::string_view text, std::size_t& position);

/// Cuts `line` to fit. A last line that had no end gets one first.
void AppendLine(std::string& text, std::string_view line);
void EndLastLine(std::string& text);

/// The tag of a section's header; none for any other line.
std::optional<std::string_view> TagOf(std::string_view line);

struct KeyAndValue {
  std::string_view key, value;
};
KeyAndValue SplitKeyLine(std::string_view line);

/// False, with nothing removed, when there are absurdly many.
[[nodiscard]] bool RemoveSections(std::string& text, std::string_view tag);

}  // namespace varnix::setup
