#include "platform/system/debugger.h"

#include <unistd.h>

#include <tuple>

#include "platform/code_page.h"
#include "platform/files/file.h"
#include "platform/text.h"

namespace varnix::platform {
namespace {

bool IsBeingTraced() {
  constexpr std::string_view kLabel = "TracerPid:";
  char status[1024] = {};
  const auto file = File::Open("/proc/self/status", Access::kRead);
  if (!file || !file->ReadAt(0, status)) return false;
  const std::string_view text = FieldText(status);
  const std::size_t at = text.find(kLabel);
  return at != std::string_view::npos && LeadingNumber(text.substr(at + kLabel.size())) != 0;
}

}  // namespace

void WriteToDebugger(std::string_view text) {
  if (IsBeingTraced()) std::ignore = FileView(HANDLE{STDERR_FILENO}).Write(AnsiToUtf8(text));
}

}  // namespace varnix::platform
