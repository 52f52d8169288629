#pragma once

// Opening documents and addresses with the programs that are registered for them.

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/process.h"

namespace varnix::platform {

/// What follows the key of a document type, an extension or a scheme to give that of its command.
inline constexpr std::string_view kOpenCommandKey = "\\shell\\open\\command";

/// Starts the command that is registered for a file's extension or an address's scheme, or else the
/// desktop's xdg-open. `target` becomes one argument, and never an option.
VARNIX_API Result<Process> OpenWithItsProgram(std::string_view target,
                                              const StartOptions& options = {});

/// The command of an extension (with its dot): its document type's, or else its own.
VARNIX_API std::optional<std::string> FindOpenCommand(std::string_view extension);

/// The path of the program that a registered command runs. Not every installer quotes it.
VARNIX_API std::string ProgramOf(std::string_view command);

}  // namespace varnix::platform
