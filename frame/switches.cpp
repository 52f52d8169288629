#include "frame/switches.h"

#include <atomic>

#include "frame/host_buffer.h"
#include "platform/file_system.h"
#include "platform/text.h"

namespace varnix::frame {
namespace {

constexpr std::size_t kLongestPiece = 499;
constexpr std::string_view kYesWords[] = {"1", "true", "yes", "vrai", "oui"};
constexpr std::string_view kNoWords[] = {"0", "false", "no", "faux", "non"};

// Most installations have no switch file and must not pay for looking. So the first lookup looks,
// and later ones only while the previous look found the file.
enum class SwitchFile { kUnknown, kPresent, kAbsent };
std::atomic<SwitchFile> g_switchFile = SwitchFile::kUnknown;

// Takes the next line off `text`. A very long one counts as several.
std::string_view TakePiece(std::string_view& text) {
  const std::size_t size = std::min({text.find('\n'), text.size() - 1, kLongestPiece - 1}) + 1;
  const std::string_view piece = text.substr(0, size);
  text.remove_prefix(size);
  return piece;
}

std::string_view ValueIn(std::string_view line, std::string_view key) {
  line = line.substr(0, line.find_first_of(std::string_view(";\r\n\0", 4)));
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos ||
      !platform::EqualsNoCase(platform::Trim(line.substr(0, equals), " "), key)) {
    return {};
  }
  return platform::Trim(line.substr(equals), " =");
}

// An empty `key` looks for nothing, but uses up the first look all the same.
std::optional<std::string> FindSwitch(std::string_view key) {
  if (key.empty()) {
    SwitchFile unknown = SwitchFile::kUnknown;
    g_switchFile.compare_exchange_strong(unknown, SwitchFile::kAbsent);
    return std::nullopt;
  }
  if (g_switchFile == SwitchFile::kAbsent) return std::nullopt;

  const auto contents = platform::ReadFile("_morloconfig_.txt");
  g_switchFile = platform::IsMissing(contents.error()) ? SwitchFile::kAbsent : SwitchFile::kPresent;
  if (!contents) return std::nullopt;
  for (std::string_view rest = *contents; !rest.empty();) {
    if (const auto value = ValueIn(TakePiece(rest), key); !value.empty()) return std::string(value);
  }
  return std::nullopt;
}

bool IsOneOf(std::string_view value, std::span<const std::string_view> words) {
  return std::ranges::any_of(words, [&](auto word) { return platform::EqualsNoCase(value, word); });
}

}  // namespace
}  // namespace varnix::frame

using namespace varnix;
using namespace varnix::frame;

char* GetMorloInternalConfig(const char* key, char* value, unsigned length) {
  return Guarded(nullptr, [&] {
    const std::span<char> buffer = HostBuffer(value, length);
    platform::SetFieldText(buffer, "");
    const auto found = FindSwitch(buffer.empty() ? "" : platform::TextOf(key));
    if (found) platform::SetFieldText(buffer, *found);
    return found ? value : nullptr;
  });
}

bool GetMorloInternalConfig(const char* key, bool* value) {
  if (value == nullptr) return false;
  char text[100];
  if (GetMorloInternalConfig(key, text, sizeof text) == nullptr) return *value;
  if (IsOneOf(text, kYesWords)) *value = true;
  if (IsOneOf(text, kNoWords)) *value = false;
  return *value;
}
