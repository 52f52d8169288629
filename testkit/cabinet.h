#pragma once

#include <string>
#include <vector>

#include "testkit/installation.h"

namespace varnix::testkit {

/// Installs a small document cabinet, a real module that the library finds through the registry. It
/// keeps its state in files, since it is loaded anew for every call.
class Cabinet {
 public:
  explicit Cabinet(const Installation& installation);

  /// `all` is separated by tabs.
  void SetDirectories(std::string_view current, std::string_view all) const;
  /// Makes the method with this dispatch id throw.
  void Break(int method) const;

  /// Takes the calls made since the last time, each as "id|argument|argument" in UTF-8.
  std::vector<std::string> TakeCalls() const;

 private:
  fs::path folder_;
};

}  // namespace varnix::testkit
