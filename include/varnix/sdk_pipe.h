#pragma once

// Requests to the SDK host, a program on this computer that serves a named pipe. A result is 0, a
// system error number, the SDK host's own code, or one of the three below.

#include <cstddef>
#include <cstdint>

#include "varnix/platform/api.h"

namespace varnix::services {
struct PipeRequest;
}

/// No whole reply came within six wait periods.
inline constexpr int PIPE_E_TIMEOUT = static_cast<int>(0x80040100);
/// The request was not marked version 1 and active, or the SDK host no longer serves this program.
inline constexpr int PIPE_E_REFUSED = static_cast<int>(0x80040101);
/// The reply came in pieces.
inline constexpr int PIPE_E_SHORT_REPLY = static_cast<int>(0x80040102);

inline constexpr std::int32_t PIPE_OP_PERMISSION = 7;
inline constexpr std::int32_t PIPE_OP_PREFILING = 8;
inline constexpr std::int32_t PIPE_OP_NO_WAIT = 9;

struct PIPEEVENT {
  std::int32_t recordVersion;
  std::int32_t sdkActive;
  std::int32_t operation;
  char clientFilePath[128];
  std::int32_t argLong1;
  std::int32_t argInt1;
  char argText[128];
  char argNumberText[128];
  std::int32_t argInt2;
  char reserved[2172];
};
static_assert(sizeof(PIPEEVENT) == 2580 && offsetof(PIPEEVENT, argInt2) == 404);

struct PIPEREPLY {
  std::int32_t recordVersion;
  std::int32_t sdkActive;
  std::int32_t resultCode;
  std::int32_t operation;
  std::int32_t answerValue;
  char answerText[520];
};
static_assert(sizeof(PIPEREPLY) == 540);

/// The client end of the pipe. The host makes one with `new` and keeps it in its `HostData`.
class VARNIX_API CPipeClient {
 public:
  CPipeClient();
  /// Names the pipe, for every client of the process.
  explicit CPipeClient(int pipeNumber);

  /// Sends a request and waits for the reply, the host's windows disabled meanwhile. Each `seconds`
  /// without one are logged. `PIPE_OP_NO_WAIT` returns 0 at once, and its reply is discarded.
  int sendEvent(PIPEEVENT event, PIPEREPLY* reply, unsigned seconds);

 private:
  // The body of the thread that each request runs on.
  static PIPEREPLY waitWindow(const varnix::services::PipeRequest& request);

  [[maybe_unused]] char reserved_[4096] = {};  // Hosts are built for an object of this size.
};

/// Sends through the host's client; without one, returns 0. After a `PIPE_E_` result it deletes the
/// client and tells the user to restart.
VARNIX_API int SendEventHelper(PIPEEVENT& event, PIPEREPLY* reply, int seconds);

/// Ready-made requests about a client's return of the program year. `answerValue` is 0 and the 520
/// bytes of `answerText` are untouched unless the SDK host answered with success.
VARNIX_API int EventHandlerPreFilingEvent(std::int32_t clientNumber, std::int32_t argLong1,
                                          int argInt1, const char* argText, std::int32_t argNumber,
                                          int argInt2, int& answerValue, char* answerText);
VARNIX_API int EventHandlerRequestPermission(std::int32_t clientNumber, std::int32_t argLong1,
                                             int argInt1, const char* argText,
                                             std::int32_t argNumber, int argInt2, int& answerValue,
                                             char* answerText);
