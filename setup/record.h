#pragma once

// The library's own way to the setup record: `rwSetup`, with types. Safe on any thread. Without a
// setup file, reads deliver nothing and writes are dropped, and neither is a failure.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace varnix::setup {

/// How many bytes of `field` the record could fill; none, and a line in the log, after a failure.
std::optional<std::size_t> ReadField(std::int32_t offset, std::span<char> field);

[[nodiscard]] bool WriteField(std::int32_t offset, std::string_view bytes);

/// A number of the record, or `fallback` when it cannot be read.
template <platform::Storable T>
T ReadValue(std::int32_t offset, T fallback = {}) {
  T value{};
  return ReadField(offset, platform::WritableBytesOf(value)) == sizeof value ? value : fallback;
}

/// The text in a field of `width` bytes; empty when it cannot be read.
std::string ReadText(std::int32_t offset, std::size_t width);

}  // namespace varnix::setup
