#pragma once

// The text of a layer file, as it is in memory: lines end with LF.

#include <optional>
#include <string>
#include <string_view>

namespace varnix::setup {

inline constexpr std::string_view kTagLineStart = "[MORLOIN";

/// A longer line counts as several.
inline constexpr std::size_t kLongestLayerLine = 1050;

/// The first line of every layer. It bears the later of the two years; a program year that no tag
/// can hold counts as 2000.
std::string TagLine(int module, int programYear = 0, int tagYear = 0);

/// The year after the first '~' of a tag line or section name; 0 unless a tag can hold it.
int ParseHeaderYear(std::string_view text);

/// A section's name as it is written: some sections belong to one year, and say which.
std::string TagYearSection(std::string_view name, int programYear);

/// `name` without its tag if that is the program year's, or that of a file from an earlier year.
std::string_view StripYearTag(std::string_view name, int programYear,
                              std::optional<int> fileYear = std::nullopt);

/// Whether the section is one of those that had no tag until 1999, and now stands for that year.
bool PredatesYearTags(std::string_view name);

struct KeywordLine {
  std::string_view keyword;
  std::string value;
};

/// Takes apart a line that has lost its end. None without a '='.
std::optional<KeywordLine> ParseKeywordLine(std::string_view line);

/// Whether the keyword's value must stay out of the log.
bool IsSecret(std::string_view keyword);

/// As much of a line, however damaged, as may go into the log.
std::string_view WithoutSecret(std::string_view line);

}  // namespace varnix::setup
