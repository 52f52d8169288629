#pragma once

// Handing text to a host in a buffer.

#include <span>

#include "frame/boundary.h"
#include "platform/text.h"

namespace varnix::frame {

/// A buffer as a host passes it. A null pointer or a negative size gives an empty one.
inline std::span<char> HostBuffer(char* buffer, std::int64_t size) {
  return {buffer, buffer != nullptr && size > 0 ? static_cast<std::size_t>(size) : 0};
}

/// Stores what `makeText` returns, cut to fit, or the empty text when it throws. Returns the
/// buffer.
template <class MakeText>
char* FillBuffer(std::span<char> buffer, MakeText makeText,
                 std::source_location where = std::source_location::current()) noexcept {
  platform::SetFieldText(buffer, Guarded({}, makeText, where));
  return buffer.data();
}

/// Stores `text` only if all of it fits, and otherwise the empty text. Says whether it did.
inline bool StoreWhole(std::span<char> buffer, std::string_view text) {
  const bool fits = text.size() < buffer.size();
  platform::SetFieldText(buffer, fits ? text : "");
  return fits;
}

}  // namespace varnix::frame
