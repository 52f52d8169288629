// Every operation that stores something, with each of its writes, syncs and renames going wrong in
// turn. A failure must be reported as one, and whatever happens, each stored thing must afterwards
// read as it did before or as it does after an undisturbed run.

#include <fmt/format.h>

#include "tests/reliability/write_operations.h"
#include "tests/support/library_test.h"

namespace varnix::testkit {
namespace {

struct Mishap {
  const char* name;
  Effect effect;
  int times;
};

constexpr Mishap kMishaps[] = {{"fails", Effect::kFail, 1},
                               {"fails with all later ones", Effect::kFail, kAlways},
                               {"is torn", Effect::kTear, 1},
                               {"is the last before the process dies", Effect::kKill, 1}};

// The exit code of a run: its `Report`, plus this if the fault never struck.
constexpr int kUndisturbed = 16;

// Each stage runs in a process of its own, so that only the files carry anything over.
class Trial {
 public:
  explicit Trial(const WriteOperation& operation)
      : operation_(operation), installation_({.module = operation.module}) {
    InProcess([&] {
      operation_.prepare(installation_);
      return 0;
    });
  }

  int Run(int step, const Mishap& mishap) {
    return InProcess([&] {
      const ScopedFault fault({.calls = kStores,
                               .path = operation_.place,
                               .skip = step,
                               .times = mishap.times,
                               .effect = mishap.effect,
                               .error = ENOSPC});
      const Report report = operation_.run(installation_);
      return static_cast<int>(report) + (fault.hits() == 0 ? kUndisturbed : 0);
    });
  }

  Observations Observe() {
    fs::remove_all("seen");
    const int count = InProcess([&] {
      int index = 0;
      for (const std::string& seen : operation_.observe(installation_)) {
        WriteBytes(fmt::format("seen/{}", index++), seen);
      }
      return index;
    });
    Observations observations;
    for (int index = 0; index < count; ++index) {
      observations.push_back(ReadBytes(fmt::format("seen/{}", index)));
    }
    return observations;
  }

 private:
  int InProcess(const std::function<int()>& work) {
    return RunInProcess([&] {
      const SkippedSleeps sleeps;
      const StandInHost host;
      installation_.Start();
      return work();
    });
  }

  const WriteOperation& operation_;
  Installation installation_;
};

using WriteSweep = testing::TestWithParam<WriteOperation>;

TEST_P(WriteSweep, NoMishapLosesDataOrPassesForSuccess) {
  const Observations before = Trial(GetParam()).Observe();
  const Observations after = [&] {
    Trial trial(GetParam());
    EXPECT_NE(trial.Run(kAlways, kMishaps[0]), kUndisturbed + static_cast<int>(Report::kFailure));
    return trial.Observe();
  }();
  ASSERT_NE(before, after) << "the operation must change something";

  for (const Mishap& mishap : kMishaps) {
    for (int step = 0;; ++step) {
      SCOPED_TRACE(fmt::format("call {} {}", step, mishap.name));
      Trial trial(GetParam());
      const int code = trial.Run(step, mishap);
      if (code != kKilled && code >= kUndisturbed) {
        ASSERT_TRUE(step > 0 && code <= kUndisturbed + static_cast<int>(Report::kNone)) << code;
        break;
      }
      const Observations seen = trial.Observe();
      ASSERT_EQ(seen.size(), after.size());
      for (std::size_t i = 0; i < seen.size(); ++i) {
        const bool claimed = code == static_cast<int>(Report::kSuccess);
        ASSERT_THAT(seen[i], testing::AnyOf(after[i], claimed ? after[i] : before[i]))
            << "of thing " << i;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, WriteSweep,
                         testing::ValuesIn(Joined({SetupOperations(), SharedFileOperations(),
                                                   OtherOperations(), LogOperations()})),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace varnix::testkit
