/*
 * Keeps the portal's tokens, checks sign-ins and tells whether the portal is to be used. The two
 * token setters share a check on the text, while ValidateJWT stores its token only after a session
 * was created with it. The preference queries combine the current year with a setup field.
 */
#include "frame/jwt.h"
#include "platform/code_page.h"
#include "platform/text.h"
#include "portal/client/session.h"
#include "setup/record.h"
#include "varnix/portal_session.h"
#include "varnix/startup.h"

namespace varnix::portal {
namespace {

constexpr std::int32_t kPortalOffField = 994;
constexpr std::int32_t kPortalNotDefaultField = 898;
constexpr int kFirstPortalYear = 2015;
constexpr int kCurrentTaxYear = 2019;

// The fields are opt-outs, so 0 means yes. In 2014 the answer is no whatever the field holds; in
// 2015 a 0 gives yes.
bool IsPreferred(std::int32_t optOutField) {
  return g_nCurrentYear >= kFirstPortalYear && setup::ReadValue<std::uint8_t>(optOutField) == 0;
}

void Store(Token& token, const std::string& text) {
  // Text that is not UTF-8 is dropped without notice, and the token keeps its former value.
  if (platform::IsUtf8(text)) token.Set(text);
}

}  // namespace
}  // namespace varnix::portal

using namespace varnix;
using namespace varnix::portal;
using frame::Guarded;

std::string GetGVNHgmcKeldi() {
  return Guarded({}, [] { return g_longToken.Get(); });
}

void SetGVNHgmcKeldi(const std::string& token) {
  Guarded([&] { Store(g_longToken, token); });
}

void ResetGVNHgmcKeldi() { SetGVNHgmcKeldi({}); }

void SetOrbelJWT(const std::string& jwt) {
  Guarded([&] { Store(g_jwt, jwt); });
}

bool ValidateJWT(std::string jwt, const std::string& folder, int module) {
  return Guarded(false, [&] {
    auto portal = LoadOrbelConnection();
    if (!portal || !platform::IsUtf8(jwt)) return false;
    // The overrides change the connection and so must come before the session is created from it.
    if (IsDeveloperMode()) ApplyDevOverrides(*portal, folder, module);
    if (!CreateSession(*portal, jwt)) return false;
    // Set last, so a refused token does not displace the one in use.
    g_jwt.Set(jwt);
    return true;
  });
}

bool IsMFAEnable(std::string token, const std::string& /*folder*/, int /*module*/) {
  // An error counts as enabled, whereas a token without a second part counts as not enabled.
  return Guarded(true, [&] {
    const auto parts = platform::Split(token, '.');
    if (parts.size() < 2) return false;
    auto claims = frame::DecodeJwtPart(parts[1]);
    // The second part of a JWT holds its claims. A missing claim differs from "not-required" too,
    // so only that exact string turns the answer to false.
    return !claims || (*claims)["mfa"] != picojson::value("not-required");
  });
}

bool GetOrbelServerTest(const std::string& email, const std::string& password,
                        const std::string& proxy, const std::string& firmId, bool isGlassowl,
                        int serverChoice) {
  return Guarded(false, [&] {
    const auto server = GetOrbelServerUrl(serverChoice);
    if (!server) return false;
    // The connection is built from the arguments alone, so the test does not depend on the stored
    // one. Its form is checked before a session is tried.
    OrbelConnection portal{*server, email, password, proxy, {}, ProductCode(isGlassowl), firmId};
    return portal.IsWellFormed() && EnsureSession(portal);
  });
}

bool IsOrbelAvailable() { return true; }

bool IsOrbelEnabled() {
  return Guarded(false, [] { return IsPreferred(kPortalOffField); });
}

bool IsOrbelDefault() {
  return Guarded(false, [] { return IsPreferred(kPortalNotDefaultField); });
}

int GetOrbelCurrentTaxYear() { return kCurrentTaxYear; }
