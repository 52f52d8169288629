#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "platform/environment.h"

namespace varnix::testkit {

/// Sets an environment variable, or unsets it, while the object lives.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value)
      : name_(name), former_(platform::EnvironmentValue(name)) {
    Set(value);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable() { Set(former_); }

 private:
  void Set(const std::optional<std::string>& value) const {
    value ? setenv(name_, value->c_str(), 1) : unsetenv(name_);
  }

  const char* name_;
  std::optional<std::string> former_;
};

}  // namespace varnix::testkit
