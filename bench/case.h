#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace varnix::bench {

/// A piece of work, timed twice: as the library does it, and as its floor, the least that honest
/// code must do for the same result. Define one at namespace scope to have it run.
class Case {
 public:
  using Function = void (*)(benchmark::State&);

  /// `limit` is the ratio that the library is meant to stay within.
  Case(const std::string& name, double limit, Function library, Function floor);
};

}  // namespace varnix::bench
