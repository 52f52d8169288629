#include "frame/error_log.h"

#include <atomic>
#include <tuple>

#include "frame/basic_state.h"
#include "frame/setup_fields.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/text.h"

namespace varnix::frame {
namespace {

constexpr std::size_t kLongestLine = 497;

// Bypasses the retrying reader, whose failures are logged here. When the read fails, the last
// version that was seen is the best guess.
std::int16_t SetupVersion() {
  static std::atomic<std::int16_t> lastSeen = 0;
  std::int16_t version = 0;
  if (g_hSetupFile != INVALID_HANDLE_VALUE &&
      platform::FileView(g_hSetupFile)
          .ReadExactlyAt(setup_field::kVersion, platform::WritableBytesOf(version))) {
    lastSeen = version;
  }
  return lastSeen;
}

std::string FormatLine(int code, std::string_view message) {
  const platform::LocalTime now = platform::LocalNow();
  const std::string line = fmt::format(
      "~D={:02}/{:02}/{:02}-{:02}:{:02} ~U={:<4} ~Y={} ~V={:<4} ~T={} ~C={:<7} ~F={} {}{}",
      now.year % 100, now.month, now.day, now.hour, now.minute, g_szUserId, g_nCurrentYear,
      SetupVersion(), ModuleLabel(g_nTxMode), code, g_szDataPath,
      message.starts_with('~') ? "" : "~M=", message);
  return line.substr(0, kLongestLine) + "\r\n";
}

}  // namespace
}  // namespace varnix::frame

using namespace varnix;
using namespace varnix::frame;

// The boundary reports through this function, so it cannot stand behind the boundary itself.
void LogError(int code, const char* message, int) try {
  const std::string line = FormatLine(code, platform::TextOf(message, kLongestLine));
  std::ignore = platform::AppendToFile("log\\VX#EVENT.TXT", line);
  if (g_szDataPath[0] == '\0') return;
  std::ignore = platform::AppendToFile(fmt::format("{}\\Log\\VX#EVENT.TXT", g_szDataPath), line);
} catch (...) {
  return;
}

void LogError(const char* message, int) { LogError(0, message); }
