#include <fmt/format.h>

#include <future>
#include <list>
#include <thread>

#include "frame/boundary.h"
#include "platform/host.h"
#include "platform/messages.h"
#include "platform/pipe.h"
#include "services/sdk/exchange.h"

namespace varnix::services {
namespace {

constexpr int kFailure = static_cast<int>(platform::Error::kGeneralFailure);

std::string g_pipeName;

// The body of a wait thread.
PIPEREPLY waitWindow(const PipeRequest& request) noexcept {
  return frame::Guarded(BareReply(request.event, kFailure),
                        [&] { return ExchangeWithSdkHost(request); });
}

// A modal dialog that is never seen: the user cannot act, while the host's windows stay served.
PIPEREPLY AskModally(const PipeRequest& request) {
  const platform::DisabledWindows modal;
  PIPEREPLY reply;
  platform::Signal finished;
  const std::jthread waitThread([&] {
    reply = waitWindow(request);
    finished.Raise();
  });
  finished.Wait();
  return reply;
}

// Requests that nobody waits for. Their threads must not outlive the library's code.
class BackgroundRequests {
 public:
  ~BackgroundRequests() { unloading_.request_stop(); }

  void Start(PipeRequest request) {
    threads_.remove_if([](const auto& thread) {
      return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    request.abandoned = unloading_.get_token();
    threads_.push_back(std::async(std::launch::async, waitWindow, std::move(request)));
  }

 private:
  std::stop_source unloading_;
  std::list<std::future<PIPEREPLY>> threads_;  // Each joins its thread when it is destroyed.
};

BackgroundRequests g_background;

PIPEREPLY Ask(const PipeRequest& request) {
  if (request.event.operation != PIPE_OP_NO_WAIT) return AskModally(request);
  g_background.Start(request);
  return BareReply(request.event, 0);
}

}  // namespace
}  // namespace varnix::services

using namespace varnix;
using namespace varnix::services;

CPipeClient::CPipeClient() = default;

CPipeClient::CPipeClient(int pipeNumber) {
  frame::Guarded(
      [&] { g_pipeName = fmt::format(R"(\\{}\pipe\{})", platform::ComputerName(), pipeNumber); });
}

int CPipeClient::sendEvent(PIPEEVENT event, PIPEREPLY* reply, unsigned seconds) {
  if (reply == nullptr) return static_cast<int>(platform::Error::kInvalidParameter);
  *reply = frame::Guarded(BareReply(event, kFailure),
                          [&] { return Ask({g_pipeName, event, std::chrono::seconds(seconds)}); });
  return reply->resultCode;
}
