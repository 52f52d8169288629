#include "firmnet/portvane/request.h"
#include "frame/host_buffer.h"
#include "frame/jwt.h"
#include "frame/settings.h"
#include "frame/switches.h"
#include "platform/host.h"
#include "platform/random.h"
#include "setup/record.h"
#include "varnix/startup.h"

namespace varnix::firmnet {
namespace {

constexpr int kFirstPortalYear = 2013;
constexpr std::int32_t kPortalOffField = 817;

// As the names of its settings begin.
const char* GetPortalEnvironment() {
  if (!frame::IsSwitchOn("EnableOrbelDev")) return "Production";
  const std::int32_t server = platform::ProfileNumber("Orbel", "DevServer", 0);
  if (server == 0 || server == 1) return "Development";
  return server == 2 ? "Qa" : "Production";
}

std::string EnvironmentSetting(const char* name) {
  return frame::Guarded({}, [&] {
    return frame::TextSetting(GetPortalEnvironment() + std::string(name)).value_or("");
  });
}

std::string Undecodable(const std::string& reason) {
  platform::ShowMessageBox({"Error decoding JWT: " + reason, platform::Icon::kError});
  return {};
}

std::string EmailClaimOf(std::string_view token) {
  const auto parts = platform::Split(token, '.');
  if (parts.size() != 3) return Undecodable("the token does not have three parts");
  const auto claims = frame::DecodeJwtPart(parts[1]);
  if (!frame::DecodeJwtPart(parts[0]) || !claims) {
    return Undecodable("a part is not base64url JSON");
  }

  const auto email = claims->find("email");
  if (email == claims->end()) return {};
  if (!email->second.is<std::string>()) return Undecodable("the email claim is not a text");
  return email->second.get<std::string>();
}

}  // namespace
}  // namespace varnix::firmnet

using namespace varnix;
using namespace varnix::firmnet;

int GetConnectedStaffUserId(ServerConnection& server) {
  return frame::Guarded(0, [&] {
    const std::vector<PortvaneUser> staff = GetAllStaffs(server);
    if (staff.empty()) return 0;
    const std::string email = EmailClaimOf(GetPortalToken(TokenPurpose::kIdentity));
    const auto user = std::ranges::find_if(staff, [&](const auto& candidate) {
      return platform::EqualsNoCase(candidate.Email, email);
    });
    return !email.empty() && user != staff.end() ? user->id : 0;
  });
}

bool IsClientPortalEnabled() {
  return g_nCurrentYear >= kFirstPortalYear &&
         frame::Guarded(true, [] { return setup::ReadValue<char>(kPortalOffField) == 0; });
}

void GenerateGuid(char* buffer) {
  frame::FillBuffer(frame::HostBuffer(buffer, 37),
                    [] { return platform::ToUpper(platform::RandomGuid()); });
}

std::string GetHostwellServerName() { return EnvironmentSetting("HostwellServer"); }

std::string GetServerPasswordKVSM() { return EnvironmentSetting("ServerPassword"); }
