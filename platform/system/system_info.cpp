#include "platform/system/system_info.h"

#include <sys/mman.h>

#include "platform/environment.h"
#include "platform/files/file_system.h"
#include "platform/files/native_path.h"
#include "platform/system/process.h"
#include "platform/text.h"

namespace varnix::platform {
namespace {

std::string ThemeName() {
  if (auto theme = EnvironmentValue("GTK_THEME")) return std::move(*theme);
  const std::string settings = ReadFile(UserConfigurationPath("gtk-3.0/settings.ini")).value_or("");
  for (const std::string_view line : Split(settings, '\n')) {
    if (TrimLeft(line).starts_with("gtk-theme-name")) return std::string(line);
  }
  return {};
}

}  // namespace

std::optional<WindowsVersion> QueryWindowsVersion() { return std::nullopt; }

bool IsHighContrast() { return Contains(ToLower(ThemeName()), "highcontrast"); }

bool HasDefaultPrinter() {
  const File answer(HANDLE{memfd_create("lpstat", MFD_CLOEXEC)});
  const auto lpstat = Process::Start({"lpstat", "-d"}, {.hidden = true, .output = answer.handle()});
  // In any language, the printer's name follows a colon, and the denial has none.
  return lpstat && lpstat->Wait().value_or(1) == 0 && Contains(answer.ReadAll().value_or(""), ':');
}

}  // namespace varnix::platform
