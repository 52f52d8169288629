/*
 * Names the places and files of the event log: the folder for a module and year, its archive, and
 * the numbered files in it. Asking for a path also tries to create it, parent first.
 */
#include "services/event_log/event_folder.h"

#include <fmt/format.h>

#include <tuple>

#include "frame/basic_state.h"
#include "platform/files/file_system.h"
#include "platform/text.h"

namespace varnix::services {
namespace {

constexpr std::string_view kPrefix = "event";
constexpr std::string_view kSuffix = ".log";

// If it cannot be made, whatever is tried in it fails in its turn.
std::string Created(std::string folder) {
  std::ignore = platform::CreateFolders(folder);
  return folder;
}

}  // namespace

std::string GetEventLogFolder() {
  return Created(fmt::format("{}{}\\event_logs\\", frame::ModuleFolder(), g_nCurrentYear));
}

std::string GetEventArchiveFolder() { return Created(GetEventLogFolder() + "archive\\"); }

std::string EventFileName(std::int32_t number) {
  return fmt::format("{}{}{}", kPrefix, number, kSuffix);
}

std::optional<std::int32_t> EventFileNumber(std::string_view name) {
  // "event" has no dot to share with ".log", so a name that passes both tests has at least nine
  // characters and the length below cannot wrap. "event.log" leaves an empty text.
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  return ParseDigits(name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size()));
}

std::optional<std::int32_t> ParseDigits(std::string_view text) {
  return text.starts_with('-') ? std::nullopt : platform::ParseNumber<std::int32_t>(text);
}

}  // namespace varnix::services
