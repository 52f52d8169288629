#include "frame/basic_state.h"

#include <fmt/format.h>

#include "platform/files/file_system.h"

HANDLE g_hSetupFile = INVALID_HANDLE_VALUE;
std::uint16_t g_nSecurityBits;
char g_szUserId[5];
char g_cLanguage;
std::int32_t g_nTxMode;
bool g_bSetupFlagD;
std::int32_t g_nCurrentYear;
std::int32_t g_nLatestYear;
char g_szDataPath[260];
HostData* g_pHostData;

namespace varnix::frame {

std::string ModuleFolder(std::string_view dataRoot, int module) {
  return fmt::format("{}T{}\\", dataRoot, ModuleLabel(module));
}

std::string ModuleFileName(std::string_view suffix, int module) {
  return fmt::format("VX{}{}", ModuleLabel(module), suffix);
}

std::string ModuleFile(std::string_view suffix, std::string_view dataRoot, int module) {
  return ModuleFolder(dataRoot, module) + ModuleFileName(suffix, module);
}

std::string LongDataRoot() { return platform::LongPathOf(g_szDataPath).value_or(g_szDataPath); }

}  // namespace varnix::frame
