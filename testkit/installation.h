#pragma once

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file.h"
#include "testkit/environment.h"
#include "testkit/files.h"
#include "varnix/host_data.h"

namespace varnix::testkit {

/// Who works with the installation, and on what.
struct Identity {
  std::string userId = "JB";
  char language = 'E';
  int module = 1;
  int year = 2025;
};

/// A throw-away installation in a temporary folder, which is drive C: while the object lives.
///
///     C:\Program\   the working directory: settings, switches, setup file and the log folder
///     C:\Data\      the data root: Log\ and the module's folder
///     C:\User\      the user's configuration, run-time and temporary files
///
/// It takes over the working directory and the environment, so a process has one at a time.
class Installation {
 public:
  static constexpr const char* kDataPath = "C:\\Data\\";
  static constexpr std::size_t kSetupSize = 16384;
  static constexpr int kSetupVersion = 4911;

  explicit Installation(const Identity& identity = {});
  ~Installation();

  /// Starts the library from the setup file.
  void Start();
  /// Starts it again as somebody else, or in another module.
  void Start(const Identity& identity);

  const fs::path& root() const { return root_.path(); }
  fs::path program() const { return root() / "Program"; }
  fs::path data() const { return root() / "Data"; }
  fs::path module() const { return data() / moduleName_; }

  HostData& hostData() { return hostData_; }
  HANDLE setupHandle() const { return setupFile_.handle(); }
  fs::path setupPath() const { return program() / "SETUP.DAT"; }

  /// The setup file's bytes, behind the library's back.
  void PokeSetup(std::size_t offset, std::string_view bytes) const;
  std::string PeekSetup(std::size_t offset, std::size_t length) const;

  /// Changes the settings file. `json` is the value as the file holds it.
  void SetSetting(const std::string& name, std::string_view json);
  void SetTextSetting(const std::string& name, std::string_view text);
  void RemoveSetting(const std::string& name);

  /// Changes the switch file, which exists from the start so that the library keeps looking.
  void SetSwitch(const std::string& key, std::string_view value);

  /// The messages in the working directory's error log, without their stamps.
  std::vector<std::string> LoggedMessages() const;

 private:
  void Assume(const Identity& identity);
  void WriteSettings() const;

  TemporaryFolder root_;
  fs::path formerDirectory_ = fs::current_path();
  std::list<ScopedVariable> environment_;
  std::string moduleName_;
  platform::File setupFile_{INVALID_HANDLE_VALUE};
  HostData hostData_{};
  std::map<std::string, std::string> settings_;
  std::map<std::string, std::string> switches_;
};

}  // namespace varnix::testkit
