/*
 * Finds a key in a small text file of settings and hands back its value as text, or as a yes or
 * no. The bool lookup goes through the text lookup, which calls Find. Find opens and reads the
 * file anew at each call, so edits show as long as the file is there; only its presence is
 * remembered between calls.
 */
#include "frame/switches.h"

#include "frame/host_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/text.h"

namespace varnix::frame {
namespace {

constexpr std::string_view kYesWords[] = {"1", "true", "yes", "vrai", "oui"};
constexpr std::string_view kNoWords[] = {"0", "false", "no", "faux", "non"};

// Initialised at compile time, so static initialisers in other files can already use it.
constinit SwitchFile g_internalConfig("_morloconfig_.txt", 499);

std::string_view ValueIn(std::string_view line, std::string_view key) {
  // The explicit length 4 keeps the NUL in the set, where a plain literal would end. "Debug = yes
  // ; note" is cut to "Debug = yes ".
  line = line.substr(0, line.find_first_of(std::string_view(";\r\n\0", 4)));
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos ||
      !platform::EqualsNoCase(platform::Trim(line.substr(0, equals), " "), key)) {
    return {};
  }
  // The text still begins with the '=', which goes with the blanks. A key with nothing after it
  // gives the same empty view as a line without the key, so FirstValue reads on.
  return platform::Trim(line.substr(equals), " =");
}

std::optional<std::string> FirstValue(std::string_view text, std::string_view key,
                                      std::size_t longestLine) {
  while (!text.empty()) {
    const std::string_view value = ValueIn(platform::TakeLine(text, longestLine), key);
    if (!value.empty()) return std::string(value);
  }
  return std::nullopt;
}

bool IsOneOf(std::string_view value, std::span<const std::string_view> words) {
  return std::ranges::any_of(words, [&](auto word) { return platform::EqualsNoCase(value, word); });
}

}  // namespace

// An empty `key` looks for nothing, but uses up the first look all the same.
std::optional<std::string> SwitchFile::Find(std::string_view key) {
  if (key.empty()) {
    Presence unknown = Presence::kUnknown;
    presence_.compare_exchange_strong(unknown, Presence::kAbsent);
    return std::nullopt;
  }
  if (presence_ == Presence::kAbsent) return std::nullopt;

  const auto file = platform::File::Open(name_, platform::Access::kRead);
  // An open that fails for another reason still counts as present, so the next lookup tries again.
  presence_ = platform::IsMissing(file.error()) ? Presence::kAbsent : Presence::kPresent;
  if (!file) return std::nullopt;

  // Some switches are asked for at every event. The whole lines of one read nearly always hold
  // them.
  char block[1024];
  const std::string_view start(block, file->ReadSomeAt(0, block).value_or(0));
  // Leaves out a last line that the block may have cut short. Without any newline, npos + 1 wraps
  // to 0 and the search moves on to the whole file.
  auto value = FirstValue(start.substr(0, start.rfind('\n') + 1), key, longestLine_);
  return value ? value : FirstValue(file->ReadAll().value_or(""), key, longestLine_);
}

char* SwitchFile::LookUp(const char* key, char* value, unsigned length) noexcept {
  return Guarded(nullptr, [&] {
    const std::span<char> buffer = HostBuffer(value, length);
    platform::SetFieldText(buffer, "");
    const auto found = Find(buffer.empty() ? "" : platform::TextOf(key));
    if (found) platform::SetFieldText(buffer, *found);
    return found ? value : nullptr;
  });
}

bool SwitchFile::LookUp(const char* key, bool* value) noexcept {
  if (value == nullptr) return false;
  char text[100];
  if (LookUp(key, text, sizeof text) == nullptr) return *value;
  // Text in neither list leaves the caller's default standing.
  if (IsOneOf(text, kYesWords)) *value = true;
  if (IsOneOf(text, kNoWords)) *value = false;
  return *value;
}

}  // namespace varnix::frame

using namespace varnix::frame;

char* GetMorloInternalConfig(const char* key, char* value, unsigned length) {
  return g_internalConfig.LookUp(key, value, length);
}

bool GetMorloInternalConfig(const char* key, bool* value) {
  return g_internalConfig.LookUp(key, value);
}
