/*
 * Translates between the library's paths, in code page text with either slash and perhaps a drive,
 * and the system's UTF-8 paths. ToNativePath builds the literal name and, only if nothing is
 * there, has MatchCase search folder by folder for names that differ in case. FromNativePath goes
 * the other way, component by component. LastErrorAt refines errno after a failed call by looking
 * at the parent folder.
 */
#include "platform/files/native_path.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/code_page.h"
#include "platform/environment.h"
#include "platform/files/path.h"
#include "platform/posix.h"

namespace varnix::platform {
namespace {

bool IsPresent(const std::string& native) {
  struct stat status{};
  // lstat does not follow links, so a link whose target is gone still counts as present.
  return lstat(native.c_str(), &status) == 0;
}

// Covers the letters of the code page, which are all that a path of the library can name.
wchar_t FoldCase(wchar_t c) {
  // Latin-1 capitals lie 32 below their small letters, as À (U+00C0) and à (U+00E0). The
  // multiplication sign is left out because adding 32 would make it a division sign.
  const bool latin1Capital = c >= L'À' && c <= L'Þ' && c != L'×';
  if ((c >= L'A' && c <= L'Z') || latin1Capital) return c + 32;
  if (c == L'Œ' || c == L'Š' || c == L'Ž') return c + 1;
  return c == L'Ÿ' ? L'ÿ' : c;
}

// Of several spellings the smallest wins, so that every process picks the same file.
std::optional<std::string> FindWithoutCase(const std::string& folder, std::string_view name) {
  const std::wstring wanted = Utf8ToWide(name);
  std::optional<std::string> best;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error), end;
       entry != end; entry.increment(error)) {
    std::string candidate = entry->path().filename();
    // The comparison is on wide characters because an accented letter takes several bytes in
    // UTF-8.
    if (std::ranges::equal(Utf8ToWide(candidate), wanted, {}, FoldCase, FoldCase) &&
        (!best || candidate < *best)) {
      best = std::move(candidate);
    }
  }
  return best;
}

std::string MatchCase(std::string_view literal) {
  std::string matched;
  for (const std::string_view name : Split(literal, '/')) {
    // Empty names stand for the leading slash and doubled ones, and have nothing to look up. With
    // only "/srv/data" on disk, "/srv/DATA/new" becomes "/srv/data/new".
    const bool exact = name.empty() || IsPresent(matched + std::string(name));
    // The conditional yields a view, possibly of a temporary string, so it must be appended within
    // this same statement.
    matched += exact ? name : FindWithoutCase(matched, name).value_or(std::string(name));
    matched += '/';
  }
  matched.pop_back();
  return matched;
}

template <class Convert>
std::string ConvertComponents(std::string_view path, Convert convert) {
  std::string converted;
  for (const std::string_view name : Split(path, '/')) converted.append(convert(name)) += '/';
  converted.pop_back();
  return converted;
}

// A POSIX path may hold names that the code page cannot. Those are UTF-8 already, and stay.
std::string KeepOrEncode(std::string_view name) {
  // Valid UTF-8 survives the round trip and stays. A lone byte E9, é in the code page, does not,
  // and becomes C3 A9.
  return WideToUtf8(Utf8ToWide(name)) == name ? std::string(name) : AnsiToUtf8(name);
}

std::string DecodeOrKeep(std::string_view name) {
  std::string ansi = Utf8ToAnsi(name);
  // A name that loses letters in the code page stays UTF-8, which KeepOrEncode later recognises in
  // an absolute POSIX path.
  return AnsiToUtf8(ansi) == name ? ansi : std::string(name);
}

}  // namespace

Result<std::string> ToLiteralNativePath(std::string_view path) {
  if (path.empty()) return Error::kPathNotFound;
  if (Contains(path, '\0')) return Error::kInvalidName;
  if (IsUncPath(path)) return Error::kBadNetworkPath;

  std::string slashed(path);
  std::ranges::replace(slashed, '\\', '/');
  if (path.front() == '/') return ConvertComponents(slashed, KeepOrEncode);
  // Only absolute POSIX paths may mix encodings; a relative path is taken as code page text
  // throughout.
  if (!HasDrive(path)) return AnsiToUtf8(slashed);

  const auto drive = FindDrive(path.front());
  if (!drive) return Error::kPathNotFound;
  // With C mapped to "/srv/c", both "C:\Data\T1" and "C:Data\T1" give "/srv/c/Data/T1": a drive
  // has no current folder of its own.
  return drive->folder + '/' + AnsiToUtf8(TrimLeft(std::string_view(slashed).substr(2), "/"));
}

Result<std::string> ToNativePath(std::string_view path) {
  auto literal = ToLiteralNativePath(path);
  if (!literal || IsPresent(*literal)) return literal;
  return MatchCase(*literal);
}

std::string FromNativePath(std::string_view native) {
  return ConvertComponents(native, DecodeOrKeep);
}

std::string ToNativeText(std::string_view text) { return ConvertComponents(text, KeepOrEncode); }

std::string PathForOtherPrograms(std::string_view path) {
  const auto native = ToNativePath(path);
  return native ? FromNativePath(*native) : std::string(path);
}

std::string FullPathForOtherPrograms(std::string_view path) {
  const auto native = ToNativePath(path);
  std::error_code ignored;
  return native ? FromNativePath(std::filesystem::absolute(*native, ignored).native())
                : std::string(path);
}

std::string UserConfigurationPath(std::string_view name) {
  auto folder = EnvironmentValue("XDG_CONFIG_HOME");
  // HOME counts only when XDG_CONFIG_HOME is not set.
  if (const auto home = EnvironmentValue("HOME"); home && !folder) folder = *home + "/.config";
  return folder ? JoinPath(FromNativePath(*folder), name) : "";
}

Error LastErrorAt(const std::string& native) {
  // Read errno first, since the lstat in IsPresent may overwrite it.
  const Error error = LastError();
  if (error != Error::kFileNotFound) return error;
  const std::string folder(FolderOf(TrimRight(native, "/")));
  // A bare name has no folder part; it lies in the working directory, so the error stands.
  return folder.empty() || IsPresent(folder) ? error : Error::kPathNotFound;
}

}  // namespace varnix::platform
