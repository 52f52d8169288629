#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testkit/environment.h"
#include "testkit/servers/loopback_server.h"

namespace varnix::testkit {

/// A CONNECT proxy on a free port of 127.0.0.1, which `https_proxy` names while it lives. Whatever
/// host and port a client asks for, its tunnel leads to `server`.
class LoopbackProxy {
 public:
  explicit LoopbackProxy(const LoopbackServer& server);
  ~LoopbackProxy();

  /// "http://127.0.0.1:<port>"
  std::string url() const;

  /// What clients have asked for, such as "support.test:443".
  std::vector<std::string> tunnels() const;

 private:
  void Listen();
  void Tunnel(int client);

  int serverPort_;
  int listener_;
  ScopedVariable variable_{"https_proxy", url()};
  mutable std::mutex mutex_;
  std::vector<std::string> tunnels_;
  std::jthread thread_{&LoopbackProxy::Listen, this};
};

}  // namespace varnix::testkit
