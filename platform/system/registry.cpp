#include "platform/system/registry.h"

#include <fmt/format.h>

#include <map>

#include "platform/files/file_replacement.h"
#include "platform/files/file_system.h"
#include "platform/files/lock_file.h"
#include "platform/files/native_path.h"
#include "platform/files/path.h"

namespace varnix::platform {
namespace {

struct LessNoCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    const auto upper = [](char c) { return ToUpper(c); };
    return std::ranges::lexicographical_compare(a, b, {}, upper, upper);
  }
};

using Values = std::map<std::string, std::string, LessNoCase>;
using Keys = std::map<std::string, Values, LessNoCase>;

std::string RegistryPath() { return UserConfigurationPath("varnix/registry.ini"); }

// "[key]" opens a key, "name=text" is one of its values, and a line that begins with a tab goes on
// with the text above it.
Keys Parse(std::string_view file) {
  Keys keys;
  Values* values = nullptr;
  std::string* text = nullptr;
  for (std::string_view line : Split(file, '\n')) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t equals = line.find('=');
    if (line.starts_with('\t')) {
      if (text != nullptr) text->append("\n").append(line.substr(1));
    } else if (line.starts_with('[') && line.ends_with(']')) {
      values = &keys[std::string(line.substr(1, line.size() - 2))];
      text = nullptr;
    } else if (values != nullptr && equals != std::string_view::npos) {
      text = &((*values)[std::string(line.substr(0, equals))] = line.substr(equals + 1));
    }
  }
  return keys;
}

std::string Format(const Keys& keys) {
  std::string file;
  for (const auto& [key, values] : keys) {
    file += fmt::format("[{}]\n", key);
    for (const auto& [name, text] : values) {
      file += fmt::format("{}={}\n", name, ReplaceAll(text, "\n", "\n\t"));
    }
  }
  return ToDiskText(file);
}

bool FitsTheFile(const RegistryValue& value) {
  return !value.key.empty() && !Contains(value.key, '\n') &&
         value.name.find_first_of("=[\t\n") == std::string::npos;
}

Status Merge(const std::string& path, const std::vector<RegistryValue>& values) {
  const auto former = ReadFile(path);
  if (!former && !IsMissing(former.error())) return former.error();
  Keys keys = Parse(former.value_or(""));
  for (const RegistryValue& value : values) keys[value.key][value.name] = value.text;
  const std::string file = Format(keys);
  return former && file == *former ? Status() : WriteFile(path, file);
}

}  // namespace

std::optional<std::string> ReadRegistry(std::string_view key, std::string_view name) {
  Keys keys = Parse(ReadFile(RegistryPath()).value_or(""));
  const Values& values = keys[std::string(key)];
  const auto value = values.find(name);
  if (value == values.end()) return std::nullopt;
  return value->second;
}

Status WriteRegistry(const std::vector<RegistryValue>& values) {
  if (!std::ranges::all_of(values, FitsTheFile)) return Error::kInvalidParameter;
  const std::string path = RegistryPath();
  if (const Status status = CreateFolders(FolderOf(path)); !status) return status;
  const auto turn = LockFile::AcquireFor(path);
  return turn ? Merge(path, values) : turn.error();
}

std::int32_t SystemProfileNumber(std::string_view section, std::string_view name,
                                 std::int32_t fallback) {
  const auto text = ReadRegistry(fmt::format("WIN.INI\\{}", section), name);
  return text ? LeadingNumber(*text) : fallback;
}

}  // namespace varnix::platform
