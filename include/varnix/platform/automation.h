#pragma once

// What another program implements to be driven by the library. It is a shared library, registered
// under its class's name, that exports `VarnixCreateObject`.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "varnix/platform/api.h"

namespace varnix::platform {

using Variant = std::variant<std::int8_t, std::int32_t, std::wstring>;

/// An object whose methods are called by number.
class Dispatch {
 public:
  virtual ~Dispatch() = default;

  /// The method's result; none when there is no such method, or it fails.
  virtual std::optional<Variant> Invoke(std::int32_t id, std::span<const Variant> arguments) = 0;
};

}  // namespace varnix::platform

/// A new object of the class `progId`, which the caller deletes; null when it cannot be made.
extern "C" VARNIX_API varnix::platform::Dispatch* VarnixCreateObject(const char* progId);
