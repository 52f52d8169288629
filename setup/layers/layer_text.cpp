#include "setup/layers/layer_text.h"

#include <fmt/format.h>

#include <utility>

#include "platform/text.h"

namespace varnix::setup {
namespace {

constexpr std::size_t kNowhere = std::string_view::npos;
constexpr std::size_t kLongestValue = 1000;
constexpr int kFallbackYear = 2000;

constexpr std::string_view kYearlySections[] = {"Misc", "Billing", "RoutesMap", "Keywords",
                                                "Imbrel"};
constexpr std::string_view kSecretWords[] = {"password", "passw", "pwd", "pw"};

constexpr bool IsTagYear(int year) { return year >= 1990 && year <= 2026; }

// Just behind the first word in `text` that announces a secret.
std::size_t EndOfSecretWord(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    for (const std::string_view word : kSecretWords) {
      if (platform::StartsWithNoCase(text.substr(at), word)) return at + word.size();
    }
  }
  return kNowhere;
}

std::string ParseValue(std::string_view text) {
  std::string value;
  bool quoted = false;
  bool closed = false;  // A bare ')' counts only when nothing is taken after it.
  for (const char c : text) {
    if (c == '"') {
      if (std::exchange(quoted, true)) break;
    } else if (!quoted && c == ')') {
      closed = true;
    } else if (quoted || (c != '#' && c != '(' && c != '*' && c != ';')) {
      value += c;
      closed = false;
    }
  }
  if (closed) value += ')';
  if (value.size() > kLongestValue) value.resize(kLongestValue);
  return value;
}

}  // namespace

std::string TagLine(int module, int programYear, int tagYear) {
  const char letter = module >= 2 && module <= 4 ? static_cast<char>('0' + module) : 'I';
  return fmt::format(
      "{}{}-25~{}] ;do not alter or remove this line/ne pas changer ou enlever cette ligne\n",
      kTagLineStart, letter,
      std::max(IsTagYear(programYear) ? programYear : kFallbackYear, tagYear));
}

int ParseHeaderYear(std::string_view text) {
  const std::size_t tilde = text.find('~');
  const int year = tilde != kNowhere ? platform::LeadingNumber(text.substr(tilde + 1)) : 0;
  return IsTagYear(year) ? year : 0;
}

std::string TagYearSection(std::string_view name, int programYear) {
  const bool yearly = std::ranges::any_of(kYearlySections, [&](std::string_view section) {
    return platform::EqualsNoCase(name, section);
  });
  return yearly ? fmt::format("{}~{}", name, programYear) : std::string(name);
}

std::string_view StripYearTag(std::string_view name, int programYear, std::optional<int> fileYear) {
  const std::size_t tilde = name.find('~');
  if (tilde == kNowhere) return name;
  // The program's own year is never out of range: the writer tags with it.
  const bool current = platform::LeadingNumber(name.substr(tilde + 1)) == programYear;
  const bool inherited = ParseHeaderYear(name) == fileYear && *fileYear < programYear;
  return current || inherited ? name.substr(0, tilde) : name;
}

bool PredatesYearTags(std::string_view name) {
  return name == "Misc" || name == "Billing" || name == "RoutesMap";
}

std::optional<KeywordLine> ParseKeywordLine(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == kNowhere) return std::nullopt;
  return KeywordLine{line.substr(0, equals), ParseValue(line.substr(equals + 1))};
}

bool IsSecret(std::string_view keyword) { return EndOfSecretWord(keyword) != kNowhere; }

std::string_view WithoutSecret(std::string_view line) {
  return line.substr(0, EndOfSecretWord(line));
}

}  // namespace varnix::setup
