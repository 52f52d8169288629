#include "platform/files/file_system.h"
#include "platform/text.h"
#include "setup/integrity.h"
#include "setup/layers/call_state.h"
#include "setup/layers/layer_text.h"
#include "setup/layers/values.h"
#include "setup/policy.h"
#include "varnix/setup_bridge.h"
#include "varnix/text.h"

namespace varnix::setup {
namespace {

constexpr std::string_view kContext = "ReadWriteIni";

// The record keeps the format number of the last layer that was read, twice.
constexpr std::int32_t kFormatFields[] = {0, 770};
constexpr std::size_t kFormatColumn = 10;
constexpr std::int16_t kNoFormat = 9999;

class LayerReader {
 public:
  LayerReader(std::string_view path, int mode, MasterTables& tables)
      : path_(path),
        mode_(mode),
        oneSection_(mode == kResetSection || mode == kResetSectionToCompany),
        dictionary_(tables.dictionary),
        image_(oneSection_ ? tables.setupCopy : tables.layered) {}

  void Read(std::string_view text) {
    ReadTagLine(platform::TakeLine(text, kLongestLayerLine));
    while (!text.empty()) {
      const std::string_view line = ContentOf(platform::TakeLine(text, kLongestLayerLine));
      if (!IsValidSetupString(line.data(), static_cast<unsigned>(line.size()), false, true)) {
        ReportIniDamage(WithoutSecret(line));
      }
      if (line.starts_with('[')) {
        if (oneSection_ && section_ != nullptr) return;
        section_ = SectionOf(line.substr(1));
      } else if (section_ != nullptr && !line.starts_with('#') && !line.starts_with(';')) {
        ReadKeywordLine(line);
      }
    }
  }

 private:
  static std::string_view ContentOf(std::string_view line) {
    if (line.ends_with('\n')) line.remove_suffix(1);
    return line.substr(0, line.find('\0'));
  }

  static void ReadTagLine(std::string_view line) {
    std::int16_t format = kNoFormat;
    if (line.starts_with(kTagLineStart)) {
      g_call.tagYear = ParseHeaderYear(line);
      format = static_cast<std::int16_t>(
          platform::LeadingNumber(line.substr(std::min(kFormatColumn, line.size()), 2)));
    }
    for (const std::int32_t offset : kFormatFields) PutInLayeredImage(offset, format);
  }

  // Null for a section whose keywords are to be skipped.
  const Section* SectionOf(std::string_view header) const {
    const std::size_t end = header.find(']');
    if (end == std::string_view::npos) {
      LogIniBridge(kContext,
                   fmt::format(R"(Missing ']' following section "{}" read from "{}" file)",
                               WithoutSecret(header), path_));
      return nullptr;
    }
    std::string written(header.substr(0, end));
    if (g_call.programYear < 1999 && PredatesYearTags(written)) written += "~1999";
    const std::string_view name = StripYearTag(written, g_call.programYear, g_call.tagYear);
    if (oneSection_ && !platform::StartsWithNoCase(name, g_call.sectionTag)) return nullptr;
    return dictionary_.FindSection(name);
  }

  void ReadKeywordLine(std::string_view line) const {
    const auto parsed = ParseKeywordLine(line);
    if (!parsed) {
      if (platform::Trim(line).empty()) return;
      return LogIniBridge(
          kContext,
          fmt::format(
              R"(A line "{}" was read from {} file, but no "keyword=keywordvalue" was found in it)",
              WithoutSecret(line), path_));
    }
    const Keyword* keyword = dictionary_.FindKeyword(*section_, parsed->keyword);
    if (keyword == nullptr) return;
    if (mode_ == kApplyUserLayer && IsPolicyLockedKeyword(section_->name, keyword->offset)) return;
    StoreValue(*keyword, {parsed->value, section_->name, path_}, keyword->FieldIn(image_));
  }

  std::string_view path_;
  int mode_;
  bool oneSection_;
  const Dictionary& dictionary_;
  std::span<char> image_;
  const Section* section_ = nullptr;
};

}  // namespace

bool ReadWriteIni(const std::string& path, int mode) {
  if (!g_call.tables) return FailWith(kContext, "No master dictionary is loaded.");
  MasterTables& tables = *g_call.tables;
  if (mode == kApplyUserLayer && !ReadSetup(kContext, tables.layered)) return false;

  const auto stored = platform::ReadFile(path);
  if (!stored) return FailWith(kContext, fmt::format("Attempting fopen of {} file.", path));
  LayerReader(path, mode, tables).Read(platform::FromDiskText(*stored));

  return (mode != kBuildSetup && mode != kApplyUserLayer) || WriteSetup(kContext, tables.layered);
}

}  // namespace varnix::setup
