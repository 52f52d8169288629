// One permission request, against the bare exchange with the same SDK host on a new thread.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <thread>

#include "bench/case.h"
#include "platform/text.h"
#include "testkit/peers.h"
#include "testkit/stand_in_host.h"
#include "varnix/sdk_pipe.h"

namespace varnix::bench {
namespace {

using testkit::SdkHost;

constexpr const char* kQuestion = "unrecorded";

void Library(benchmark::State& state) {
  const testkit::StandInHost host;
  testkit::Installation installation;
  installation.Start();
  const SdkHost sdk(installation);
  installation.hostData().pipeClient = new CPipeClient(SdkHost::kPipeNumber);
  int answer = 0;
  char text[520];
  for (auto _ : state) {
    EventHandlerRequestPermission(17, 0, 0, kQuestion, 0, 0, answer, text);
    if (answer != 1) state.SkipWithError("no answer");
  }
  delete installation.hostData().pipeClient;
}

void Floor(benchmark::State& state) {
  const testkit::Installation installation;
  const SdkHost sdk(installation);
  sockaddr_un address{.sun_family = AF_UNIX};
  platform::SetFieldText(address.sun_path, sdk.socketPath().native());
  PIPEEVENT event{};
  platform::SetFieldText(event.argText, kQuestion);

  bool answered = false;
  const auto exchange = [&] {
    PIPEREPLY reply;
    const int pipe = socket(AF_UNIX, SOCK_STREAM, 0);
    answered = connect(pipe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
               write(pipe, &event, sizeof event) == sizeof event &&
               read(pipe, &reply, sizeof reply) == sizeof reply;
    close(pipe);
  };
  for (auto _ : state) {
    std::thread(exchange).join();
    if (!answered) state.SkipWithError("no answer");
  }
}

const Case kPipeRequest("pipe_request", 3, Library, Floor);

}  // namespace
}  // namespace varnix::bench
