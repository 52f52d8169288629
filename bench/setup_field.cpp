// Reading four bytes of the setup record, against one bare system call.

#include <unistd.h>

#include "bench/case.h"
#include "testkit/installation.h"
#include "varnix/setup_record.h"

namespace varnix::bench {
namespace {

constexpr int kUserIdOffset = 980;

void Library(benchmark::State& state) {
  testkit::Installation installation;
  installation.Start();
  char field[4];
  for (auto _ : state) {
    if (rwSetup(kUserIdOffset, field, sizeof field, false) != 0) state.SkipWithError("no read");
  }
}

void Floor(benchmark::State& state) {
  const testkit::Installation installation;
  const int file = static_cast<int>(installation.setupHandle());
  char field[4];
  for (auto _ : state) {
    if (pread(file, field, sizeof field, kUserIdOffset) != 4) state.SkipWithError("no read");
  }
}

const Case kSetupField("setup_field", 1.5, Library, Floor);

}  // namespace
}  // namespace varnix::bench
