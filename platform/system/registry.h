#pragma once

// The user's registry, which holds WIN.INI too: the file varnix/registry.ini in the user's
// configuration folder. Keys and names are matched without case. Safe in any thread or process.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace varnix::platform {

struct RegistryValue {
  std::string key;
  std::string text;
  std::string name = {};  ///< Empty for the key's default value.
};

/// The full name of a key in the part of the registry that holds file types and classes.
inline std::string ClassesKey(std::string_view key) {
  return std::string("HKEY_CLASSES_ROOT\\").append(key);
}

/// None when there is no such value, or the registry cannot be read.
VARNIX_API std::optional<std::string> ReadRegistry(std::string_view key,
                                                   std::string_view name = {});

/// Stores all of `values` or none, creating their keys.
VARNIX_API Status WriteRegistry(const std::vector<RegistryValue>& values);

/// A number of WIN.INI, whose sections are the keys under "WIN.INI\".
VARNIX_API std::int32_t SystemProfileNumber(std::string_view section, std::string_view name,
                                            std::int32_t fallback);

}  // namespace varnix::platform
