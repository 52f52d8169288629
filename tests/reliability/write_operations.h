#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "testkit/installation.h"

namespace varnix::testkit {

/// What an operation tells its caller. Some have no way to tell.
enum class Report { kSuccess, kFailure, kNone };

/// One text for each thing that an operation changes by a step of its own.
using Observations = std::vector<std::string>;

struct WriteOperation {
  const char* name;
  std::function<void(Installation&)> prepare;
  std::function<Report(Installation&)> run;
  /// What the next user finds, through the library wherever that has a reader.
  std::function<Observations(Installation&)> observe;
  const char* place = "/Data/";  ///< Only files whose paths hold this meet with mishaps.
  int module = 1;

  friend void PrintTo(const WriteOperation& operation, std::ostream* out) {
    *out << operation.name;
  }
};

std::vector<WriteOperation> WriteOperations();

}  // namespace varnix::testkit
