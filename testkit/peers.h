#pragma once

// The programs and modules of testkit/peers, put where the library will look for them.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "testkit/installation.h"

namespace varnix::testkit {

fs::path PeerPath(std::string_view name);

/// Makes a peer appear at `place`, under that name.
void InstallPeer(std::string_view name, const fs::path& place);

/// Waits for what another thread or process is doing. False after so long that it never will.
bool Eventually(const std::function<bool()>& holds);

/// A peer's journal, once it has `count` lines.
std::vector<std::string> AwaitJournal(std::string_view peer, std::size_t count);

/// The SDK host program, serving the pipe `kPipeNumber` while the object lives.
class SdkHost {
 public:
  static constexpr int kPipeNumber = 42;

  explicit SdkHost(const Installation& installation);
  SdkHost(const SdkHost&) = delete;
  SdkHost& operator=(const SdkHost&) = delete;
  ~SdkHost();

  const fs::path& socketPath() const { return socketPath_; }

 private:
  fs::path socketPath_;
  pid_t process_;
};

}  // namespace varnix::testkit
