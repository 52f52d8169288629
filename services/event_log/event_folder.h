#pragma once

// The folder that all users of a module and year log into. The paths end with a backslash.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnix::services {

/// Both create the folder when it is missing and they can.
std::string GetEventLogFolder();
std::string GetEventArchiveFolder();

/// "event7.log" for 7, and the way back; none for any other kind of name.
std::string EventFileName(std::int32_t number);
std::optional<std::int32_t> EventFileNumber(std::string_view name);

/// The value of a text of nothing but digits, when it fits.
std::optional<std::int32_t> ParseDigits(std::string_view text);

}  // namespace varnix::services
