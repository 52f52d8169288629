#include "varnix/ini_module.h"

#include "frame/boundary.h"
#include "frame/switches.h"
#include "platform/bytes.h"
#include "platform/system/debugger.h"
#include "platform/text.h"
#include "setup/security/scrambler.h"
#include "varnix/security_file.h"
#include "varnix/startup.h"

using namespace varnix;
using namespace varnix::setup;
using frame::Guarded;

namespace {

[[gnu::format(printf, 1, 0)]] void WriteLine(const char* format, std::va_list arguments) {
  if (format == nullptr) return;
  Guarded([&] {
    const std::string line = "INI- " + platform::FormatArguments(format, arguments);
    LogError(line.c_str());
    platform::WriteToDebugger(line + '\n');
  });
}

std::optional<PasswordField> ScrambledMasterPassword(const char* userId, const char* password,
                                                     const char* folder, int module) {
  cSecFile file;
  if (g_pHostData == nullptr || !file.Init(folder, module, 0) || !file.ReadFileHead() ||
      file.LoadUserRecord(userId, password, cSecFile::kByUserPassword) != cSecFile::kLoaded) {
    return std::nullopt;
  }
  const auto scrambler = Scrambler::OfInstallation();
  if (!scrambler) return std::nullopt;
  return scrambler->Scramble(platform::FieldText(file.masterPassword));
}

}  // namespace

char CVXINIModule::m_szInitString[40];
bool CVXINIModule::m_bIsRestartRequired;
bool CVXINIModule::m_bMustInhibitWriteBack;

void CVXINIModule::Initialize(const char* userId, const char* password, const char* folder,
                              int txMode) {
  std::ranges::fill(m_szInitString, '\0');
  const auto field =
      Guarded({}, [&] { return ScrambledMasterPassword(userId, password, folder, txMode); });
  if (field) {
    std::ranges::copy(*field, m_szInitString);
  } else {
    Log("INI module initialization FAILED");
  }
}

int CVXINIModule::GetInitString(std::string& initString) {
  return Guarded(1, [&] {
    const auto scrambler = Scrambler::OfInstallation();
    if (!scrambler) return 1;
    initString =
        platform::FieldText(scrambler->Unscramble(platform::Load<PasswordField>(m_szInitString)));
    return 0;
  });
}

bool CVXINIModule::IsInitialized() {
  std::string initString;
  return std::ranges::any_of(m_szInitString, [](char c) { return c != '\0'; }) &&
         GetInitString(initString) == 0 && !initString.empty();
}

void CVXINIModule::Log(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  WriteLine(format, arguments);
  va_end(arguments);
}

void CVXINIModule::LogDbg(const char* format, ...) {
  if (!frame::IsSwitchOn("inilog")) return;
  std::va_list arguments;
  va_start(arguments, format);
  WriteLine(format, arguments);
  va_end(arguments);
}
