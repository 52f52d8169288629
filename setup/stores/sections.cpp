#include "setup/stores/sections.h"

#include "platform/text.h"

namespace varnix::setup {
namespace {

using platform::TrimLeft;

constexpr std::string_view kLineEnds = "\r\n";
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kKeyEnds = " \t=";
constexpr std::string_view kTagEnds = " \t]";
constexpr int kMostRemovals = 1000;

std::string_view ContentOf(std::string_view line) {
  return platform::FieldText(line.substr(0, kLongestStoreLine));
}

}  // namespace

std::optional<StoreLine> NextLine(std::string_view text, std::size_t& position) {
  const std::size_t start = text.find_first_not_of(kLineEnds, position);
  const std::size_t end = text.find_first_of(kLineEnds, start);
  if (end == std::string_view::npos) return std::nullopt;
  position = end;
  return StoreLine{text.substr(start, end - start), start};
}

void EndLastLine(std::string& text) {
  if (!text.empty() && !platform::Contains(kLineEnds, text.back())) text += '\r';
}

void AppendLine(std::string& text, std::string_view line) {
  EndLastLine(text);
  text.append(line.substr(0, kLongestStoreLine)) += '\r';
}

std::optional<std::string_view> TagOf(std::string_view line) {
  line = TrimLeft(ContentOf(line), kBlanks);
  if (!line.starts_with('[')) return std::nullopt;
  line = TrimLeft(line.substr(1), kBlanks);
  return line.substr(0, line.find_first_of(kTagEnds));
}

KeyAndValue SplitKeyLine(std::string_view line) {
  line = TrimLeft(ContentOf(line), kKeyEnds);
  const std::size_t end = line.find_first_of(kKeyEnds);
  if (end == std::string_view::npos) return {line, {}};
  return {line.substr(0, end), line.substr(end + 1)};
}

bool RemoveSections(std::string& text, std::string_view tag) {
  std::string kept;
  int removals = 0;
  bool removing = false;
  std::size_t sectionStart = 0;
  const auto endSectionAt = [&](std::size_t end) {
    if (!removing) kept.append(text, sectionStart, end - sectionStart);
    sectionStart = end;
  };
  for (std::size_t position = 0; const auto line = NextLine(text, position);) {
    const auto found = TagOf(line->text);
    if (!found) continue;
    endSectionAt(line->offset);
    removing = platform::EqualsNoCase(*found, tag);
    if (removing && ++removals > kMostRemovals) return false;
  }
  endSectionAt(text.size());
  text = std::move(kept);
  return true;
}

}  // namespace varnix::setup
