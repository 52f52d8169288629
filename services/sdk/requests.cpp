#include <fmt/printf.h>

#include "frame/boundary.h"
#include "platform/files/path.h"
#include "platform/host.h"
#include "platform/status.h"
#include "varnix/roveder.h"
#include "varnix/sdk_pipe.h"
#include "varnix/startup.h"

namespace varnix::services {
namespace {

constexpr int kPreFilingSeconds = 300;
constexpr int kPermissionSeconds = 600;

struct Question {
  std::int32_t operation;
  int seconds;
  std::int32_t clientNumber, argLong1, argInt1;
  const char* argText;
  std::int32_t argNumber, argInt2;
};

bool HasClient() { return g_pHostData != nullptr && g_pHostData->pipeClient != nullptr; }

void GiveUpPipe(int result) {
  delete g_pHostData->pipeClient;
  g_pHostData->pipeClient = nullptr;
  platform::ShowMessageBox(
      {fmt::format("Error {:x} returned by SDK \r\rVarnix can no longer call SDK functions.\r"
                   "Varnix is functional but you must\rrestart Varnix to use the SDK",
                   static_cast<std::uint32_t>(result))});
}

PIPEEVENT MakeEvent(const Question& question) {
  PIPEEVENT event = {.recordVersion = 1,
                     .sdkActive = 1,
                     .operation = question.operation,
                     .argLong1 = question.argLong1,
                     .argInt1 = question.argInt1,
                     .argInt2 = question.argInt2};
  char path[platform::kMaxPath] = {};
  g_pCVXFileDir->GetClientFilePath(path, sizeof path, question.clientNumber, g_nCurrentYear);
  platform::SetFieldText(event.clientFilePath, path);
  platform::SetFieldText(event.argText, platform::TextOf(question.argText, sizeof event.argText));
  platform::SetFieldText(event.argNumberText, fmt::sprintf("%9.9d", question.argNumber));
  return event;
}

int Ask(const Question& question, int& answerValue, char* answerText) {
  answerValue = 0;
  if (!HasClient()) return 0;
  if (answerText == nullptr) return static_cast<int>(platform::Error::kInvalidParameter);
  return frame::Guarded(static_cast<int>(platform::Error::kGeneralFailure), [&] {
    PIPEEVENT event = MakeEvent(question);
    PIPEREPLY reply{};
    if (const int result = SendEventHelper(event, &reply, question.seconds)) return result;
    answerValue = reply.answerValue;
    platform::CopyText(answerText, platform::TextOf(reply.answerText, sizeof reply.answerText - 1));
    return 0;
  });
}

}  // namespace
}  // namespace varnix::services

using namespace varnix;
using namespace varnix::services;

int SendEventHelper(PIPEEVENT& event, PIPEREPLY* reply, int seconds) {
  if (!HasClient()) return 0;
  int result = g_pHostData->pipeClient->sendEvent(event, reply, std::max(seconds, 0));
  if (result == 0 && reply->sdkActive == 0) result = PIPE_E_REFUSED;
  if (result >= PIPE_E_TIMEOUT && result <= PIPE_E_SHORT_REPLY) {
    frame::Guarded([&] { GiveUpPipe(result); });
  }
  return result;
}

int EventHandlerPreFilingEvent(std::int32_t clientNumber, std::int32_t argLong1, int argInt1,
                               const char* argText, std::int32_t argNumber, int argInt2,
                               int& answerValue, char* answerText) {
  return Ask({PIPE_OP_PREFILING, kPreFilingSeconds, clientNumber, argLong1, argInt1, argText,
              argNumber, argInt2},
             answerValue, answerText);
}

int EventHandlerRequestPermission(std::int32_t clientNumber, std::int32_t argLong1, int argInt1,
                                  const char* argText, std::int32_t argNumber, int argInt2,
                                  int& answerValue, char* answerText) {
  return Ask({PIPE_OP_PERMISSION, kPermissionSeconds, clientNumber, argLong1, argInt1, argText,
              argNumber, argInt2},
             answerValue, answerText);
}
