#pragma once

// What installing other software leaves in the user's registry.

#include <string_view>

#include "testkit/installation.h"

namespace varnix::testkit {

fs::path RegistryFile(const Installation& installation);

/// Adds a value behind the library's back. An empty `name` is the key's default value.
void AddToRegistry(const Installation& installation, std::string_view key, std::string_view text,
                   std::string_view name = {});

/// Makes `module` the server of the class `progId`.
void RegisterServer(const Installation& installation, std::string_view progId,
                    const fs::path& module);

}  // namespace varnix::testkit
