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

using Rows = std::vector<WriteOperation>;
using Site = Installation&;

Rows SetupOperations();
Rows SharedFileOperations();
Rows OtherOperations();
Rows LogOperations();

inline Rows Joined(std::initializer_list<Rows> tables) {
  Rows all;
  for (const Rows& rows : tables) all.insert(all.end(), rows.begin(), rows.end());
  return all;
}

inline Report Said(bool succeeded) { return succeeded ? Report::kSuccess : Report::kFailure; }

inline std::string Contents(const fs::path& path) {
  return fs::exists(path) ? ReadBytes(path) : "(none)";
}

}  // namespace varnix::testkit
