#include "testkit/installation.h"

#include <fcntl.h>
#include <fmt/format.h>

#include <stdexcept>

#include "platform/text.h"
#include "varnix/platform/drives.h"
#include "varnix/roveder.h"
#include "varnix/startup.h"

namespace varnix::testkit {

Installation::Installation(const Identity& identity) {
  for (const char* folder : {"Program/log", "Data/Log", "User"}) {
    fs::create_directories(root() / folder);
  }
  fs::permissions(root() / "User", fs::perms::owner_all);
  fs::current_path(program());
  platform::MapDrive('C', {root()});
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "TEMP", "TMP"}) {
    environment_.emplace_back(name, root() / "User");
  }
  environment_.emplace_back("VARNIX_SETTINGS", std::nullopt);

  WriteSettings();
  WriteBytes(program() / "_morloconfig_.txt", "");
  WriteBytes(setupPath(), std::string(kSetupSize, '\0'));
  setupFile_ = platform::File(HANDLE{open(setupPath().c_str(), O_RDWR | O_CLOEXEC)});
  Assume(identity);
}

Installation::~Installation() {
  g_hSetupFile = INVALID_HANDLE_VALUE;
  g_pHostData = nullptr;
  platform::UnmapDrive('C');
  std::error_code ignored;
  fs::current_path(formerDirectory_, ignored);
}

void Installation::Assume(const Identity& identity) {
  moduleName_ = identity.module == 4 ? "T5013" : fmt::format("T{}", identity.module);
  fs::create_directories(module());
  g_pCVXFileDir->SetModuleFolder((kDataPath + moduleName_).c_str());

  PokeSetup(776, std::string(1, static_cast<char>(identity.module)));
  PokeSetup(980, Padded(identity.userId, 4));
  PokeSetup(984, Le16(kSetupVersion));
  PokeSetup(1056, Le16(identity.year));
  PokeSetup(1062, std::string(1, identity.language));
  PokeSetup(2130, Le16(identity.year));
  PokeSetup(5042, Padded(kDataPath, 64));

  platform::SetFieldText(hostData_.userId, identity.userId);
  platform::SetFieldText(hostData_.dataPath, kDataPath);
  hostData_.txMode = identity.module;
}

void Installation::Start() {
  if (InitUtilityDLL(setupHandle(), &hostData_) == 0) throw std::runtime_error("start-up failed");
}

void Installation::Start(const Identity& identity) {
  Assume(identity);
  Start();
}

void Installation::PokeSetup(std::size_t offset, std::string_view bytes) const {
  if (!setupFile_.WriteAt(offset, bytes)) throw std::runtime_error("cannot write the setup file");
}

std::string Installation::PeekSetup(std::size_t offset, std::size_t length) const {
  return ReadBytes(setupPath()).substr(offset, length);
}

void Installation::SetSetting(const std::string& name, std::string_view json) {
  settings_[name] = json;
  WriteSettings();
}

void Installation::SetTextSetting(const std::string& name, std::string_view text) {
  using platform::ReplaceAll;
  SetSetting(name, '"' + ReplaceAll(ReplaceAll(text, "\\", "\\\\"), "\"", "\\\"") + '"');
}

void Installation::RemoveSetting(const std::string& name) {
  settings_.erase(name);
  WriteSettings();
}

void Installation::WriteSettings() const {
  std::vector<std::string> members;
  for (const auto& [name, json] : settings_)
    members.push_back(fmt::format("\"{}\": {}", name, json));
  WriteBytes(program() / "varnix-settings.json", fmt::format("{{{}}}", fmt::join(members, ",\n")));
}

void Installation::SetSwitch(const std::string& key, std::string_view value) {
  switches_[key] = value;
  std::string text;
  for (const auto& [name, state] : switches_) text += fmt::format("{}={}\r\n", name, state);
  WriteBytes(program() / "_morloconfig_.txt", text);
}

std::vector<std::string> Installation::LoggedMessages() const {
  const fs::path path = program() / "log/VX#EVENT.TXT";
  const std::string log = fs::exists(path) ? ReadBytes(path) : "";
  std::vector<std::string> messages;
  for (std::string_view line : platform::Split(log, '\n')) {
    if (!line.starts_with("~D=")) continue;
    line.remove_prefix(line.find(" ~", line.find("~F=")) + 1);
    if (line.starts_with("~M=")) line.remove_prefix(3);
    messages.emplace_back(platform::TrimRight(line, "\r"));
  }
  return messages;
}

}  // namespace varnix::testkit
