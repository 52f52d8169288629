#pragma once

#include <map>
#include <string>

#include "testkit/servers/loopback_proxy.h"
#include "testkit/stand_in_host.h"
#include "varnix/portvane.h"

namespace varnix::testkit {

/// A Portvane server on the loopback interface, which the library reaches on port 443 through a
/// proxy. It keeps what is posted to it and lists it again; `http()` can script other answers.
class PortvaneServer {
 public:
  static constexpr const char* kHostName = "portvane.test";

  explicit PortvaneServer(const ServerOptions& options = {.hostNames = {kHostName}});

  /// Adds one of the firm's staff, and returns the id.
  int AddStaff(const std::string& email);

  LoopbackServer& http() { return http_; }
  const LoopbackProxy& proxy() const { return proxy_; }
  static ServerConnection Connection() { return {kHostName, "firm-7"}; }

 private:
  HttpReply Answer(const HttpRequest& request);
  std::string Store(const std::string& list, std::string_view element, std::string_view fields);

  std::mutex mutex_;
  int lastId_ = 100;
  std::map<std::string, std::string> lists_;
  LoopbackServer http_;
  LoopbackProxy proxy_{http_};
};

/// Has the host answer every request for its Portvane token with this one.
void GivePortvaneToken(StandInHost& host, std::string token);

}  // namespace varnix::testkit
