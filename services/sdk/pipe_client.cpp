#include <fmt/format.h>

#include <future>
#include <list>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

#include "frame/boundary.h"
#include "platform/gui/modal_wait.h"
#include "platform/messages.h"
#include "platform/system/pipe.h"
#include "services/sdk/exchange.h"

namespace varnix::services {
namespace {

constexpr int kFailure = static_cast<int>(platform::Error::kGeneralFailure);

std::string g_pipeName;

using WaitBody = PIPEREPLY (*)(const PipeRequest&);

// A modal dialog that is never seen. It is open for as long as the request's wait thread runs.
class CPipeDialogue {
 public:
  PIPEREPLY DoModal(WaitBody body, const PipeRequest& request) {
    const std::jthread waitThread([&] {
      reply_ = body(request);
      finished_.Raise();
    });
    platform::WaitModally(finished_);
    return reply_;
  }

 private:
  PIPEREPLY reply_{};
  platform::Signal finished_;
};

// Requests that nobody waits for. Their threads must not outlive the library's code.
class BackgroundRequests {
 public:
  ~BackgroundRequests() { unloading_.request_stop(); }

  void Start(WaitBody body, PipeRequest request) {
    threads_.remove_if([](const auto& thread) {
      return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    request.abandoned = unloading_.get_token();
    threads_.push_back(std::async(std::launch::async, body, std::move(request)));
  }

 private:
  std::stop_source unloading_;
  std::list<std::future<PIPEREPLY>> threads_;  // Each joins its thread when it is destroyed.
};

BackgroundRequests g_background;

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
  *reply = frame::Guarded(BareReply(event, kFailure), [&] {
    const PipeRequest request = {g_pipeName, event, std::chrono::seconds(seconds)};
    if (event.operation != PIPE_OP_NO_WAIT) return CPipeDialogue().DoModal(waitWindow, request);
    g_background.Start(waitWindow, request);
    return BareReply(event, 0);
  });
  return reply->resultCode;
}

PIPEREPLY CPipeClient::waitWindow(const PipeRequest& request) {
  return frame::Guarded(BareReply(request.event, kFailure),
                        [&] { return ExchangeWithSdkHost(request); });
}
