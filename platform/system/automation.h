#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/system/module.h"
#include "varnix/platform/automation.h"

namespace varnix::platform {

/// An object of another program, found through the registry and called late-bound.
class VARNIX_API AutomationObject {
 public:
  /// None when the class is not registered, or its server is missing or refuses.
  static std::optional<AutomationObject> Create(const std::string& progId);

  /// None when the call fails, whichever way, or gives something other than a `T`.
  template <class T>
  std::optional<T> Call(std::int32_t id, const std::vector<Variant>& arguments) const {
    const auto result = Invoke(id, arguments);
    if (!result || !std::holds_alternative<T>(*result)) return std::nullopt;
    return std::get<T>(*result);
  }

 private:
  AutomationObject(Module server, Dispatch* object) : server_(std::move(server)), object_(object) {}
  std::optional<Variant> Invoke(std::int32_t id, std::span<const Variant> arguments) const;

  Module server_;  // First, so that the object's code is still there to destroy it.
  std::unique_ptr<Dispatch> object_;
};

}  // namespace varnix::platform
