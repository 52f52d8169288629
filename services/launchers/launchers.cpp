#include "varnix/launchers.h"

#include "frame/boundary.h"
#include "frame/host_strings.h"
#include "platform/environment.h"
#include "platform/files/file_system.h"
#include "platform/files/native_path.h"
#include "platform/files/path.h"
#include "platform/system/command_line.h"
#include "platform/system/shell.h"

namespace varnix::services {
namespace {

using platform::Process;
using Started = platform::Result<Process>;

enum WaitMode { kNoWait = 0, kWaitForEnd = 1, kWaitUntilReady = 2 };
constexpr std::chrono::seconds kPatienceUntilReady{120};

constexpr unsigned kFailedStartCaption = 81;
constexpr unsigned kNoBrowser = 374;
constexpr unsigned kReallyCancel = 58240;

// What `ConsoleSpawn` gives as its result.
std::uint32_t Follow(const Started& process, int waitMode) {
  if (!process) {
    platform::ShowMessageBox({.text = std::string(platform::Describe(process.error())),
                              .icon = platform::Icon::kInformation,
                              .caption = platform::HostString(kFailedStartCaption)});
    return static_cast<std::uint32_t>(process.error());
  }
  if (waitMode == kWaitUntilReady) process->WaitUntilReady(kPatienceUntilReady);
  if (waitMode != kWaitForEnd) return 0;
  const auto exitCode = process->Wait();
  return exitCode.value_or(static_cast<std::uint32_t>(exitCode.error()));
}

Started StartCommandLine(std::string_view line, bool hidden, std::string_view workingFolder = {}) {
  // These two tend to stay open after the host has gone, and would keep its files open with them.
  const std::string upper = platform::ToUpper(line);
  const bool lingers =
      platform::Contains(upper, "CALC.EXE") || platform::Contains(upper, "NOTEPAD.EXE");
  return Process::Start(
      platform::SplitCommandLine(line),
      {.workingFolder = std::string(workingFolder), .hidden = hidden, .inheritsHandles = !lingers});
}

Started StartNotepad(std::string_view path, const platform::StartOptions& options) {
  return Process::Start({"notepad.exe", platform::FullPathForOtherPrograms(path)}, options);
}

bool OpenFile(Started (*start)(std::string_view, const platform::StartOptions&), const char* path,
              int waitMode, int showCommand) {
  if (path == nullptr || waitMode < kNoWait || waitMode > kWaitUntilReady) return false;
  return frame::Guarded(false, [&] {
    const Started process = start(path, {.hidden = showCommand == SW_HIDE});
    Follow(process, waitMode);
    return process.ok();
  });
}

std::optional<std::string> FindSystemProgram(std::string_view name) {
  const auto windows = platform::EnvironmentValue("windir");
  if (!windows) return std::nullopt;
  for (const std::string folder : {"system32\\", "system\\", ""}) {
    std::string path = platform::JoinPath(platform::FromNativePath(*windows), folder).append(name);
    if (platform::Exists(path) && !platform::IsFolder(path)) return path;
  }
  return std::nullopt;
}

bool RunSystemProgram(const char* name, const char* parameters, bool run, bool hidden) {
  return frame::Guarded(false, [&] {
    const auto path = FindSystemProgram(platform::TextOf(name));
    if (path && run) {
      const std::string line =
          fmt::format("{} {}", platform::QuoteArgument(*path), platform::TextOf(parameters));
      Follow(StartCommandLine(line, hidden), kNoWait);
    }
    return path.has_value();
  });
}

}  // namespace
}  // namespace varnix::services

using namespace varnix;
using namespace varnix::services;

PROCESS_INFORMATION ConsoleSpawn(const char* commandLine, int waitMode, bool hidden,
                                 std::uint32_t* result, const char* workingFolder) {
  PROCESS_INFORMATION record;
  const auto outcome =
      frame::Guarded(static_cast<std::uint32_t>(platform::Error::kGeneralFailure), [&] {
        const Started process = StartCommandLine(platform::TextOf(commandLine), hidden,
                                                 platform::TextOf(workingFolder));
        const bool waits = waitMode == kWaitForEnd || waitMode == kWaitUntilReady;
        if (process) record = waits ? process->Identify() : process->Share();
        return Follow(process, waitMode);
      });
  if (result != nullptr) *result = outcome;
  return record;
}

bool OpenFileInAssociatedApp(const char* path, int waitMode, int showCommand) {
  return OpenFile(platform::OpenWithItsProgram, path, waitMode, showCommand);
}

bool OpenFileInNotepad(const char* path, int waitMode, int showCommand) {
  return OpenFile(StartNotepad, path, waitMode, showCommand);
}

void OpenWebBrowser(CString address) {
  frame::Guarded([&] {
    const platform::KeptWorkingDirectory directory;
    if (platform::OpenWithItsProgram(address)) return;
    if (!Process::Start({"iexplore.exe", address.GetString()})) frame::ShowHostString(kNoBrowser);
  });
}

int RunControlPanelApp(const char* arguments) {
  RunSystemProgram("CONTROL.EXE", arguments, /*run=*/true, /*hidden=*/true);
  return 0;
}

bool RunWindowsSysParam(const char* program, const char* parameters, bool run) {
  return RunSystemProgram(program, parameters, run, /*hidden=*/false);
}

bool RunWindowsSystemApp(const char* program, bool run) {
  return RunWindowsSysParam(program, "", run);
}

bool CancelDoubleCheck() {
  return frame::Guarded(false, [] {
    return frame::ShowHostString(kReallyCancel, platform::Icon::kWarning,
                                 platform::Buttons::kYesNo) == platform::Answer::kYes;
  });
}
