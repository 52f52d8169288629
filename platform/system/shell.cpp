#include "platform/system/shell.h"

#include "platform/files/file_system.h"
#include "platform/files/native_path.h"
#include "platform/files/path.h"
#include "platform/system/command_line.h"
#include "platform/system/registry.h"

namespace varnix::platform {
namespace {

constexpr std::string_view kPlaceholder = "%1";

// Empty for a path: a single letter before the colon is a drive.
std::string_view SchemeOf(std::string_view target) {
  const std::string_view scheme = target.substr(0, target.find(':'));
  const auto fits = [](char c) { return IsLetter(c) || IsDigit(c) || Contains("+-.", c); };
  const bool valid = scheme.size() > 1 && scheme.size() < target.size() &&
                     IsLetter(scheme.front()) && std::ranges::all_of(scheme, fits);
  return valid ? scheme : "";
}

std::optional<std::string> CommandOf(std::string_view key) {
  return ReadRegistry(ClassesKey(key).append(kOpenCommandKey));
}

// A program that is named from its drive on may have blanks in its path even without quotes.
std::vector<std::string> SplitCommand(std::string_view command) {
  const std::size_t extension = ToLower(command).append(" ").find(".exe ");
  if (!HasDrive(command) || extension == std::string::npos) return SplitCommandLine(command);
  const std::string_view program = command.substr(0, command.find(' ', extension));
  return SplitCommandLine(QuoteArgument(program).append(command.substr(program.size())));
}

// The target goes in after the splitting, so nothing in it can add an argument.
Result<Process> Run(const std::optional<std::string>& registered, std::string_view target,
                    const StartOptions& options) {
  std::string command = registered.value_or("xdg-open");
  if (!Contains(command, kPlaceholder)) command.append(" ").append(kPlaceholder);
  std::vector<std::string> arguments = SplitCommand(command);
  for (std::string& argument : arguments) argument = ReplaceAll(argument, kPlaceholder, target);
  return Process::Start(arguments, options);
}

}  // namespace

Result<Process> OpenWithItsProgram(std::string_view target, const StartOptions& options) {
  if (const std::string_view scheme = SchemeOf(target); !scheme.empty()) {
    return Run(CommandOf(scheme), target, options);
  }
  if (const Status found = CheckExists(target); !found) return found.error();
  return Run(FindOpenCommand(SplitPath(target).extension), FullPathForOtherPrograms(target),
             options);
}

std::optional<std::string> FindOpenCommand(std::string_view extension) {
  const auto documentType = ReadRegistry(ClassesKey(extension));
  auto command = documentType ? CommandOf(*documentType) : std::nullopt;
  if (!command) command = CommandOf(extension);
  return command && !Trim(*command).empty() ? command : std::nullopt;
}

std::string ProgramOf(std::string_view command) {
  const std::vector<std::string> arguments = SplitCommand(command);
  return arguments.empty() ? "" : arguments.front();
}

}  // namespace varnix::platform
