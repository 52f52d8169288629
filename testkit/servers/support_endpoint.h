#pragma once

#include "testkit/installation.h"
#include "testkit/servers/loopback_proxy.h"
#include "testkit/servers/loopback_server.h"

namespace varnix::testkit {

/// The maker's support server, which the installation's settings name. It confirms every mail
/// unless `server` is told otherwise.
struct SupportEndpoint {
  explicit SupportEndpoint(Installation& installation, bool trusted = true)
      : server({.hostNames = {"support.test"}, .trusted = trusted}) {
    installation.SetTextSetting("SupportWebHost", "support.test");
    server.OnRequest([](const HttpRequest&) {
      return HttpReply{200, "<html>\r\nReceived OK\r\n</html>", "text/html"};
    });
  }

  LoopbackServer server;
  LoopbackProxy proxy{server};
};

}  // namespace varnix::testkit
