#include "platform/net/proxy.h"

#include <fmt/format.h>

#include "platform/environment.h"
#include "platform/text.h"

namespace varnix::platform {
namespace {

std::optional<std::string> ProxyVariable(std::string_view prefix) {
  const std::string name = fmt::format("{}_proxy", prefix);
  auto value = EnvironmentValue(name.c_str());
  return value ? value : EnvironmentValue(ToUpper(name).c_str());
}

// An exemption names a host, or a domain with all that lies in it.
bool IsExempt(std::string_view host) {
  const std::string exemptions = "localhost,127.0.0.1," + ProxyVariable("no").value_or("");
  const std::string dottedHost = '.' + ToLower(host);
  return std::ranges::any_of(Split(exemptions, ','), [&](std::string_view exemption) {
    exemption = Trim(exemption, " .");
    return exemption == "*" || dottedHost.ends_with('.' + ToLower(exemption));
  });
}

}  // namespace

std::string SystemProxyFor(std::string_view scheme, std::string_view host) {
  auto proxy = ProxyVariable(scheme);
  if (!proxy) proxy = ProxyVariable("all");
  if (!proxy || IsExempt(host)) return {};
  return Contains(*proxy, "://") ? *proxy : "http://" + *proxy;
}

}  // namespace varnix::platform
