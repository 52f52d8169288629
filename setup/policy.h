#pragma once

#include <cstdint>
#include <string_view>

#include "varnix/policy.h"

namespace varnix::setup {

/// The host's policy, or one that encrypts and locks nothing when it has none.
const cVarnixPolicy& HostPolicy();

/// Whether the firm keeps users from overriding the keyword of `section` whose field is at
/// `offset`.
bool IsPolicyLockedKeyword(std::string_view section, std::int32_t offset);

}  // namespace varnix::setup
