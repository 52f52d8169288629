#include "platform/clock.h"
#include "platform/files/file_replacement.h"
#include "platform/files/file_system.h"
#include "platform/text.h"
#include "setup/layers/call_state.h"
#include "setup/layers/layer_text.h"
#include "setup/layers/values.h"

namespace varnix::setup {
namespace {

using platform::EqualsNoCase;
using platform::FileReplacement;

constexpr std::string_view kContext = "CreateIni";
constexpr std::chrono::seconds kRetryPause{2};

// Whether this call writes the section anew, as opposed to keeping what the file has.
bool IsRewritten(std::string_view section) {
  if (!g_call.sectionTag.empty()) return EqualsNoCase(section, g_call.sectionTag);
  return g_call.tables->dictionary.FindSection(section) != nullptr;
}

// An untagged header from 1999 gets its tag, so that it is not taken for this year's section. One
// release of that year misspelt "Misc". The last line of a file may lack its end, and is still that
// line.
std::string WithYearTag(std::string_view line) {
  const std::string_view header = line.substr(0, line.find('\n'));
  if (g_call.programYear == 1999 || !header.ends_with(']')) return std::string(line);
  std::string_view name = header.substr(1, header.size() - 2);
  if (name == "Mics") name = "Misc";
  return PredatesYearTags(name) ? fmt::format("[{}~1999]\n", name) : std::string(line);
}

std::string_view NameIn(std::string_view header) {
  const std::string_view name = header.substr(1, header.find_first_of("]\r\n\f") - 1);
  return StripYearTag(name, g_call.programYear);
}

// The sections of the present file that are to stay; none when it cannot be read. The empty lines
// before a header go with that header: the writer puts its own before each section that it writes,
// and a file that kept them as well would grow at every save.
std::optional<std::string> SaveUnknown(const std::string& path) {
  const auto stored = platform::ReadFile(path);
  if (!stored && !platform::IsMissing(stored.error())) return std::nullopt;
  const std::string text = platform::FromDiskText(stored.value_or(""));

  std::string saved, emptyLines;
  bool keeping = false;
  bool lineStart = true;  // The rest of an overlong line is not empty, though it may read as such.
  for (std::string_view rest = text; !rest.empty();) {
    const std::string_view line = platform::TakeLine(rest, kLongestLayerLine);
    if (std::exchange(lineStart, line.ends_with('\n')) && line == "\n") {
      emptyLines += line;
      continue;
    }
    const std::string before = std::exchange(emptyLines, {});
    if (line.starts_with(kTagLineStart)) {
      g_call.tagYear = ParseHeaderYear(line);
    } else if (line.starts_with('[')) {
      const std::string header = WithYearTag(line);
      keeping = !IsRewritten(NameIn(header));
      if (keeping) saved += before + header;
    } else if (keeping) {
      (saved += before) += line;
    }
  }
  // The writer's own sections begin on a line of their own.
  if (!saved.empty() && !saved.ends_with('\n')) saved += '\n';
  return saved;
}

std::string Differences(MasterTables& tables) {
  std::string text;
  for (const Section& section : tables.dictionary.sections()) {
    if (!IsRewritten(section.name)) continue;
    std::string header = fmt::format("\n[{}]\n", TagYearSection(section.name, g_call.programYear));
    for (const Keyword& keyword : section.keywords) {
      const std::span<const char> field = keyword.FieldIn(tables.setupCopy);
      if (std::ranges::equal(field, keyword.FieldIn(tables.layered))) continue;
      // Stored layers have always ended here, and dictionaries count on it.
      if (EqualsNoCase(keyword.name, "Mouse")) return text;
      if (const auto value = FormatValue(keyword, field)) {
        text += fmt::format("{}{}={}\n", std::exchange(header, {}), keyword.name, *value);
      }
    }
  }
  return text;
}

platform::Result<FileReplacement> BeginPatiently(const std::string& path) {
  if (auto replacement = FileReplacement::Begin(path)) return replacement;
  platform::Sleep(kRetryPause);
  return FileReplacement::Begin(path);
}

bool Append(const FileReplacement& file, std::string_view text) {
  return file.draft().Write(platform::ToDiskText(text)).ok();
}

bool WriteUnknown(const FileReplacement& file, std::string_view saved) {
  return Append(file, saved) || FailWith("WriteUnknown", "cant");
}

}  // namespace

bool CreateIni(const std::string& path) {
  if (!g_call.tables) return FailWith(kContext, "No master dictionary is loaded.");
  if (!ReadSetupCopy(kContext)) return false;
  const auto saved = SaveUnknown(path);
  if (!saved) return FailWith("SaveUnknown", "can't");

  auto file = BeginPatiently(path);
  if (!file) return FailWith(kContext, fmt::format("Attempting 2nd fopen of {} file.", path));
  if (!Append(*file, TagLine(g_call.module, g_call.programYear, g_call.tagYear))) {
    return FailWith(kContext, fmt::format("Attempting fwrite of {} file.", path));
  }
  if (!WriteUnknown(*file, *saved)) return false;
  return (Append(*file, Differences(*g_call.tables)) && file->Commit()) ||
         FailWith(kContext, fmt::format("Attempting fwrite to {} file.", path));
}

}  // namespace varnix::setup
