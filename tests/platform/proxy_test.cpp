#include "platform/net/proxy.h"

#include <gmock/gmock.h>

#include "testkit/environment.h"

namespace varnix::testkit {
namespace {

TEST(SystemProxy, GoesByTheSchemeAndSparesTheExemptDomains) {
  const ScopedVariable variables[] = {
      {"https_proxy", std::nullopt},    {"HTTPS_PROXY", "secure.test:3128"},
      {"http_proxy", std::nullopt},     {"HTTP_PROXY", std::nullopt},
      {"all_proxy", "http://all.test"}, {"no_proxy", "a.test, .Firm.test,"}};
  EXPECT_EQ(platform::SystemProxyFor("https", "infirm.test"), "http://secure.test:3128");
  EXPECT_EQ(platform::SystemProxyFor("http", "b.test"), "http://all.test");
  for (const char* host : {"a.test", "firm.test", "portal.firm.test", "localhost", "127.0.0.1"}) {
    EXPECT_EQ(platform::SystemProxyFor("https", host), "") << host;
  }
}

}  // namespace
}  // namespace varnix::testkit
