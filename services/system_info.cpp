#include "varnix/system_info.h"

#include <fmt/format.h>

#include "frame/host_buffer.h"
#include "platform/system/system_info.h"

namespace varnix::services {
namespace {

using platform::WindowsVersion;

struct Release {
  bool nt;
  int major, minor;
  Win32Type type;
};

constexpr Release kReleases[] = {
    {false, 4, 10, kWindows98}, {false, 4, 90, kWindowsME},  {true, 5, 0, kWindows2000},
    {true, 5, 1, kWindowsXP},   {true, 6, 0, kWindowsVista}, {true, 6, 1, kWindows7},
    {true, 6, 2, kWindows8},
};

std::optional<WindowsVersion> Version() {
  return frame::Guarded(std::nullopt, platform::QueryWindowsVersion);
}

Win32Type TypeOf(const WindowsVersion& version) {
  for (const auto& [nt, major, minor, type] : kReleases) {
    if (nt == version.nt && major == version.major && minor == version.minor) return type;
  }
  if (version.nt) return version.major == 4 ? kWindowsNT4 : kWindowsOtherNT;
  return version.major < 4 ? kWin32s : kWindows95;
}

std::string_view ReleaseName(const WindowsVersion& version) {
  if (!version.nt) {
    return version.minor == 0 ? " 95" : version.minor > 10 ? " Millenium Edition" : " 98";
  }
  if (version.major <= 4) return " NT";
  const Win32Type type = TypeOf(version);
  return type == kWindows2000 ? " 2000" : type == kWindowsXP ? " XP" : "";
}

std::string Describe(const std::optional<WindowsVersion>& version) {
  if (!version) return "Microsoft Windows";
  // The older family repeats the version in the upper half of its build number.
  return fmt::format("Microsoft Windows{}, Build {}.{:02}.{}{}{}", ReleaseName(*version),
                     version->major, version->minor,
                     version->nt ? version->build : version->build & 0xFFFF,
                     version->servicePack.empty() ? "" : "  ", version->servicePack);
}

}  // namespace
}  // namespace varnix::services

using namespace varnix;
using namespace varnix::services;

void GetWindowsVersion(int& major, int& minor, int& build) {
  if (const auto version = Version()) {
    major = version->major;
    minor = version->minor;
    build = version->build;
  }
}

char* GetWindowsVersionString(char* buffer, unsigned length) {
  frame::Guarded([&] {
    const std::string text = Describe(Version());
    if (text.size() < frame::HostBuffer(buffer, length).size()) platform::CopyText(buffer, text);
  });
  return buffer;
}

Win32Type IsShellType() {
  const auto version = Version();
  return version ? TypeOf(*version) : kWindowsOtherNT;
}

bool isNT() {
  const auto version = Version();
  return version && version->nt;
}

bool bIsHighContrastMode() { return frame::Guarded(false, platform::IsHighContrast); }

bool bWinVersionOKforMenuXP() { return true; }

bool IsPrinterAvailable() { return frame::Guarded(false, platform::HasDefaultPrinter); }
