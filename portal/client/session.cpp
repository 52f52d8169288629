#include "portal/client/session.h"

#include <fmt/format.h>

#include <mutex>
#include <utility>

#include "frame/basic_state.h"
#include "frame/error_log.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "platform/messages.h"
#include "portal/client/request.h"
#include "portal/forms/common.h"
#include "varnix/startup.h"

namespace varnix::portal {
namespace {

constexpr std::size_t kLongestUselessToken = 16;

constexpr frame::Bilingual kNoFirmId = {
    "You need to set the 'Firm ID' (Preferences > Orbel) to connect to Orbel.",
    "Vous devez entrer un 'Identifiant du cabinet' (Préférences > Orbel) afin de pouvoir se "
    "connecter à Orbel."_ansi};

std::mutex g_tokenMutex;

bool IsTokenLongEnough(std::string_view token) {
  return platform::Utf8ToWide(token).size() > kLongestUselessToken;
}

bool CheckSession(const OrbelConnection& portal, std::string_view longToken) {
  if (longToken.empty()) return false;
  if (UsesLocalPortal()) return true;
  const Transfer check{Method::kGet, "/api/security/v1/sessions", Authorization(longToken)};
  return Transmit(portal, check).status == 200;
}

// The host answers by calling `ValidateJWT`, which leaves both tokens behind when it succeeds.
bool SignIn(OrbelConnection& portal) {
  g_jwt.Set({});
  platform::SendMessage(platform::MainWindow(), WM_HOST_SIGNIN);
  portal.longToken = g_longToken.Get();
  return !g_jwt.Get().empty() && !portal.longToken.empty();
}

}  // namespace

Token g_longToken;
Token g_jwt;

std::string Token::Get() const {
  const std::scoped_lock lock(g_tokenMutex);
  return text_;
}

void Token::Set(std::string text) {
  const std::scoped_lock lock(g_tokenMutex);
  text_ = std::move(text);
}

bool CreateSession(const OrbelConnection& portal, std::string_view jwt) {
  Response response =
      Transmit(portal, {Method::kPost, fmt::format("{}/sessions/jwt", g_apiPathPrefix),
                        fmt::format("Bearer {}", jwt), kJsonContentType});
  std::string token;
  if (response.status == 201 && response.error.empty()) {
    token = ReadBareText(response.json);
    if (token.empty()) response.error = "The reply is not a token.";
  }
  if (!response.error.empty()) frame::Log("CreateSession exception: {}", response.error);
  g_longToken.Set(token);
  return IsTokenLongEnough(token);
}

bool EnsureSession(OrbelConnection& portal) {
  portal.longToken = g_longToken.Get();
  if (CheckSession(portal, portal.longToken)) return true;
  if (!portal.firmId.empty()) return SignIn(portal);
  platform::ShowMessageBox({frame::Localize(kNoFirmId), platform::Icon::kError});
  return false;
}

}  // namespace varnix::portal
