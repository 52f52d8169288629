#include "services/sdk/exchange.h"

#include "frame/error_log.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/system/pipe.h"

namespace varnix::services {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using platform::Pipe;

constexpr int kConnectTries = 25;
constexpr auto kConnectPatience = 10s;
constexpr auto kConnectPause = 500ms;
constexpr int kWriteRetries = 6;
constexpr auto kWritePause = 20ms;
constexpr int kReadTries = 5;
constexpr int kWarnings = 5;

// A reply ends a wait at once. These only bound how late a warning or a giving-up is.
constexpr auto kShortestPeriod = 10ms;
constexpr auto kLongestRead = 100ms;

platform::Result<Pipe> Connect(const PipeRequest& request) {
  for (int tries = 1;; ++tries) {
    auto pipe = Pipe::Connect(request.pipeName, kConnectPatience);
    if (pipe || tries == kConnectTries || request.abandoned.stop_requested()) return pipe;
    platform::Sleep(kConnectPause);
  }
}

platform::Status Send(const Pipe& pipe, std::string_view bytes) {
  for (int failures = 0; !bytes.empty();) {
    const auto sent = pipe.WriteSome(bytes);
    if (!sent && ++failures > kWriteRetries) return sent.error();
    sent ? bytes.remove_prefix(*sent) : platform::Sleep(kWritePause);
  }
  return {};
}

// Logs each period that passes without a reply, and runs out one period after its last warning.
class Patience {
 public:
  explicit Patience(const PipeRequest& request) : request_(request) {}

  std::chrono::milliseconds NextWait() const {
    return std::min(std::chrono::ceil<std::chrono::milliseconds>(due_ - Clock::now()),
                    kLongestRead);
  }

  bool Lasts() {
    if (request_.abandoned.stop_requested()) return false;
    if (Clock::now() < due_) return true;
    if (++warnings_ > kWarnings) return false;
    frame::Log("Waiting for {} seconds on SDK pipe during operation {}{}", request_.period.count(),
               request_.event.operation,
               warnings_ == kWarnings ? ". No more messages will be given for this error" : "");
    due_ = EndOfPeriod();
    return true;
  }

 private:
  Clock::time_point EndOfPeriod() const {
    return Clock::now() + std::max<Clock::duration>(request_.period, kShortestPeriod);
  }

  const PipeRequest& request_;
  Clock::time_point due_ = EndOfPeriod();
  int warnings_ = 0;
};

PIPEREPLY Receive(const Pipe& pipe, const PipeRequest& request) {
  PIPEREPLY reply{};
  std::span<char> missing = platform::WritableBytesOf(reply);
  int failures = 0;
  for (Patience patience(request); patience.Lasts();) {
    const auto count = pipe.ReadSome(missing, patience.NextWait());
    if (!count && ++failures == kReadTries) {
      const auto error = static_cast<int>(count.error());
      frame::Log("Windows system error {:x} on SDK pipe during operation {}", error,
                 request.event.operation);
      return BareReply(request.event, error);
    }
    missing = missing.subspan(count.value_or(0));
    if (!missing.empty()) continue;
    if (reply.resultCode == 0 && *count != sizeof reply) reply.resultCode = PIPE_E_SHORT_REPLY;
    return reply;
  }
  return BareReply(request.event, PIPE_E_TIMEOUT);
}

}  // namespace

PIPEREPLY BareReply(const PIPEEVENT& event, int resultCode) {
  return {
      .recordVersion = 1, .sdkActive = 1, .resultCode = resultCode, .operation = event.operation};
}

PIPEREPLY ExchangeWithSdkHost(const PipeRequest& request) {
  const PIPEEVENT& event = request.event;
  if (event.recordVersion != 1 || event.sdkActive != 1) return BareReply(event, PIPE_E_REFUSED);
  const auto pipe = Connect(request);
  const platform::Status sent = pipe ? Send(*pipe, platform::BytesOf(event)) : pipe.error();
  return sent ? Receive(*pipe, request) : BareReply(event, static_cast<int>(sent.error()));
}

}  // namespace varnix::services
