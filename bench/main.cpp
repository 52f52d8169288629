#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <vector>

#include "bench/case.h"

namespace varnix::bench {
namespace {

constexpr int kRepetitions = 7;

std::map<std::string, double>& Limits() {
  static std::map<std::string, double> limits;
  return limits;
}

// Keeps the median of each benchmark, and prints the pairs side by side at the end.
class RatioReporter : public benchmark::BenchmarkReporter {
 public:
  bool failed() const { return failed_; }

  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      if (run.error_occurred) fmt::print("{} failed: {}\n", name, run.error_message);
      failed_ |= run.error_occurred;
      if (run.aggregate_name == "median") microseconds_[name] = run.GetAdjustedRealTime();
    }
  }

  void Finalize() override {
    fmt::print("{:<16}{:>14}{:>14}{:>8}{:>8}\n", "case", "library, us", "floor, us", "ratio",
               "limit");
    for (const auto& [name, limit] : Limits()) {
      const double library = microseconds_[name + "/library"];
      const double floor = microseconds_[name + "/floor"];
      if (library == 0 || floor == 0) continue;
      fmt::print("{:<16}{:>14.2f}{:>14.2f}{:>8.2f}{:>8.2f}{}\n", name, library, floor,
                 library / floor, limit, library / floor > limit ? "  missed" : "");
    }
  }

 private:
  std::map<std::string, double> microseconds_;
  bool failed_ = false;
};

void Register(const std::string& name, Case::Function function) {
  benchmark::RegisterBenchmark(name.c_str(), function)
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond)
      ->MinTime(0.25)
      ->Repetitions(kRepetitions);
}

}  // namespace

Case::Case(const std::string& name, double limit, Function library, Function floor) {
  Limits()[name] = limit;
  Register(name + "/library", library);
  Register(name + "/floor", floor);
}

}  // namespace varnix::bench

int main(int argc, char** argv) {
  // Interleaved, so that a busy moment of the machine weighs on both halves of a pair.
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> arguments(argv, argv + argc);
  arguments.insert(arguments.begin() + 1, interleave);
  int count = argc + 1;
  benchmark::Initialize(&count, arguments.data());

  varnix::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.failed() ? 1 : 0;
}
