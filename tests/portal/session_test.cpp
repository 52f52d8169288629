#include <fmt/format.h>

#include <future>

#include "testkit/servers/loopback_proxy.h"
#include "tests/portal/portal_test.h"

namespace varnix::testkit {
namespace {

constexpr int kPasswordField = 19103;
constexpr int kEmailField = 19153;
constexpr int kProxyField = 19203;
const HttpReply kNewToken = {201, fmt::format("\"{}\"", kLongToken)};

class PortalSession : public PortalTest {
 protected:
  void SignInWith(const std::string& jwt) {
    host.OnMessage(WM_HOST_SIGNIN, [jwt](WPARAM, LPARAM) { return ValidateJWT(jwt, "", 1); });
  }

  // The path under which the next request arrives: each address here ends in one of its own.
  std::string ChosenBase() {
    server.ForgetRequests();
    UploadVarnixEvents({});
    const auto requests = server.requests();
    return requests.empty() ? "none"
                            : requests[0].target.substr(0, requests[0].target.find("/api"));
  }
};

TEST_F(PortalSession, ChecksTheStoredTokenBeforeEveryExport) {
  Script({{204}, {204}});
  EXPECT_TRUE(UploadVarnixEvents({}) && UploadVarnixEvents({}));
  const char* upload = "POST /api/lomet/services/migration/file/events";
  EXPECT_THAT(server.requestLines(), ElementsAre(kSessionCheck, upload, kSessionCheck, upload));
  for (const HttpRequest& request : server.requests()) {
    EXPECT_EQ(request.Header("Accept"), "application/json");
    EXPECT_EQ(request.Header("Authorization"), "GVNHgmcKeldi long-token-0123456789");
  }
  EXPECT_EQ(server.requests()[0].Header("Content-Type"), std::nullopt);
  EXPECT_THAT(host.messages(), IsEmpty());
}

TEST_F(PortalSession, WorkerThreadWithAStaleTokenHasTheHostSignIn) {
  SetGVNHgmcKeldi("stale");
  SignInWith("a.b.c");
  Script({kNewToken, {204}});
  auto upload = std::async(std::launch::async, [] { return UploadVarnixEvents({}); });
  while (upload.wait_for(0s) != std::future_status::ready) platform::ServeSentMessages(5ms);

  EXPECT_TRUE(upload.get());
  EXPECT_THAT(host.messages(), ElementsAre(WindowMessage{0x80BA, 0, 0}));
  ASSERT_THAT(Sent(), ElementsAre("POST ~/sessions/jwt", "POST ~/migration/file/events"));
  EXPECT_EQ(server.requests().size(), 3U) << "the new token is not checked";
  EXPECT_EQ(Requests()[0].Header("Authorization"), "Bearer a.b.c");
  EXPECT_EQ(Requests()[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(BodyOf(0), "");
  EXPECT_EQ(Requests()[1].Header("Authorization"), "GVNHgmcKeldi "s + kLongToken);
}

TEST_F(PortalSession, OnlyASignInMadeWhileAskedCounts) {
  SetGVNHgmcKeldi("stale");
  SetOrbelJWT("of an earlier sign-in");
  bool emailUnique = true;
  EXPECT_TRUE(EnableFilehall({}, emailUnique));
  ContactInfo client;
  EXPECT_EQ(AddOrbelClient(client, emailUnique, failed), "");
  EXPECT_TRUE(failed && emailUnique);
  EXPECT_FALSE(GetOrbelDocument("d", "C:\\Data\\d.pdf"));
  EXPECT_FALSE(fs::exists(installation.data() / "d.pdf"));
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_THAT(host.boxes(), IsEmpty());

  host.OnMessage(WM_HOST_SIGNIN, [](WPARAM, LPARAM) { return SetOrbelJWT("new"), 0; });
  Script({{204}});
  EXPECT_TRUE(UploadVarnixEvents({}));
}

TEST_F(PortalSession, WithoutAFirmIdTheUserIsToldInsteadOfAsked) {
  ResetGVNHgmcKeldi();
  installation.PokeSetup(kFirmNumberField, Le32(0));
  EXPECT_FALSE(UploadVarnixEvents({}));
  installation.Start({.language = 'F'});
  EXPECT_FALSE(GetOrbelServerTest("a@b.test", "secret", "", "", true, 0));
  EXPECT_THAT(
      host.boxTexts(),
      ElementsAre("You need to set the 'Firm ID' (Preferences > Orbel) to connect to Orbel.",
                  "Vous devez entrer un 'Identifiant du cabinet' (Pr\xE9"
                  "f\xE9rences > Orbel) afin "
                  "de pouvoir se connecter \xE0 Orbel."));
  EXPECT_EQ(host.boxes()[0].icon, platform::Icon::kError);
  EXPECT_EQ(host.boxes()[0].owner, host.GetMainWindow());
  EXPECT_THAT(host.messages(), IsEmpty());
  EXPECT_THAT(server.requests(), IsEmpty());
}

TEST_F(PortalSession, AnExchangeStoresWhateverItGotAndLogsNoSecret) {
  const struct {
    HttpReply reply;
    bool valid;
    std::string token;
    bool logged;
  } cases[] = {
      {{201, R"("12345678901234567")"}, true, "12345678901234567", false},
      {{201, R"("é234567890123456")"}, false, "é234567890123456", false},
      {{200, R"("12345678901234567")"}, false, "", false},
      {{201, R"({"token":"secret"})"}, false, "", true},
      {{201, R"("secret-12345678901234567")", "text/plain"}, false, "", true},
      {HttpReply::Raw(""), false, "", true},
  };
  for (const auto& [reply, valid, token, logged] : cases) {
    SCOPED_TRACE(reply.body);
    SetGVNHgmcKeldi("former");
    const std::size_t lines = installation.LoggedMessages().size();
    Script({reply});
    EXPECT_EQ(ValidateJWT("secret", "", 1), valid);
    EXPECT_EQ(GetGVNHgmcKeldi(), token);
    EXPECT_EQ(installation.LoggedMessages().size(), lines + logged);
  }
  EXPECT_THAT(installation.LoggedMessages(),
              testing::Each(testing::AllOf(testing::StartsWith("CreateSession exception: "),
                                           testing::Not(HasSubstr("secret")))));
}

TEST_F(PortalSession, ATokenWithALineBreakIsNeverSent) {
  SetGVNHgmcKeldi("x\r\nX-Injected: 1");
  EXPECT_FALSE(UploadVarnixEvents({}));
  EXPECT_FALSE(ValidateJWT("x\nX-Injected: 1", "", 1));
  EXPECT_THAT(server.requests(), IsEmpty());
}

TEST_F(PortalSession, ChoosesTheServerBySwitchesProfileAndOverrideFile) {
  for (const std::string name : {"Production", "Integration", "Demo", "Test", "Local"}) {
    installation.SetTextSetting("Orbel" + name + "Url", server.url() + "/" + name);
  }
  EXPECT_EQ(ChosenBase(), "/Production");
  WriteBytes(
      installation.module() / "vxqsufc.txt",
      fmt::format("Server=\r\nserver=x\r\nServer={0}/module\r\nServer={0}/late", server.url()));
  EXPECT_EQ(ChosenBase(), "/module");
  WriteBytes(installation.data() / "vxqsufc.txt", "Server=" + server.url() + "/root/");
  EXPECT_EQ(ChosenBase(), "/root");

  installation.SetSwitch("EnableOrbelDev", "yes");
  EXPECT_EQ(ChosenBase(), "/Integration");
  for (const auto& [choice, base] :
       {std::pair("1", "/Demo"), {"2", "/Test"}, {"3", "/root"}, {"-1", "/root"}}) {
    host.SetProfileValue("Orbel", "DevServer", choice);
    EXPECT_EQ(ChosenBase(), base);
  }

  installation.SetSwitch("UseOrbelLocal", "yes");
  EXPECT_EQ(ChosenBase(), "/Local");
  EXPECT_THAT(Sent(), ElementsAre("POST /Local~/migration/file/events")) << "with no check";
}

TEST_F(PortalSession, DeveloperOverridesRedirectTheExchangeOnlyInDeveloperMode) {
  const LoopbackProxy proxy(server);
  const ScopedVariable noSystemProxy("https_proxy", std::nullopt);
  WriteBytes(installation.root() / "Dev/T5013/vxqsufc.txt",
             "AltProxy=http://127.0.0.1:1\nAltServer=https://portal.test\nAltProxy=" + proxy.url() +
                 "\nAltServer=\nAltProxy=\n");
  installation.SetTextSetting("OrbelIntegrationUrl", server.url());
  Script({kNewToken, kNewToken, {204}});
  EXPECT_TRUE(ValidateJWT("jwt", "C:\\Dev\\", 4));
  installation.SetSwitch("EnableOrbelDev", "yes");
  EXPECT_TRUE(ValidateJWT("jwt", "C:\\Dev\\", 4));
  EXPECT_TRUE(UploadVarnixEvents({}));
  EXPECT_THAT(proxy.tunnels(), ElementsAre("portal.test:443"));
}

TEST_F(PortalSession, TakesTheProxyFromThePreferencesOrElseTheSystem) {
  const LoopbackProxy chosen(server);
  const LoopbackProxy system(server);
  auto used = [&, seen = std::size_t{0}]() mutable -> std::string {
    Script({kNewToken});
    if (!ValidateJWT("jwt", "", 1)) return "failed";
    return std::exchange(seen, chosen.tunnels().size()) < chosen.tunnels().size() ? "chosen"
                                                                                  : "other";
  };
  installation.SetTextSetting("OrbelProductionUrl", "https://portal.test");
  installation.SetTextSetting("OrbelIntegrationUrl", "https://portal.test");
  installation.PokeSetup(kProxyField, Padded("not a URI", 50));
  EXPECT_EQ(used(), "other");
  installation.PokeSetup(kProxyField, Padded(chosen.url(), 50));
  host.SetProfileValue("Orbel", "UseProxy", "0");
  EXPECT_EQ(used(), "chosen");
  installation.SetSwitch("EnableOrbelDev", "yes");
  EXPECT_EQ(used(), "other");
  EXPECT_EQ(system.tunnels().size(), 2U);

  EXPECT_TRUE(GetOrbelServerTest("", "", chosen.url(), "1", false, 0));
  EXPECT_THAT(chosen.tunnels(), ElementsAre("portal.test:443", "portal.test:443"));
}

TEST_F(PortalSession, PreferencesThatCannotBeUsedFailWithoutARequest) {
  installation.PokeSetup(kEmailField, "ren\xE9@b.test");
  EXPECT_FALSE(UploadVarnixEvents({}));
  installation.PokeSetup(kEmailField, Padded("", 50));

  installation.RemoveSetting("OrbelProductionUrl");
  EXPECT_FALSE(UploadVarnixEvents({}));
  EXPECT_THAT(installation.LoggedMessages(), ElementsAre(HasSubstr("OrbelProductionUrl")));
  EXPECT_THAT(host.boxes(), IsEmpty());

  UsePortal(installation, server);
  const SkippedSleeps sleeps;
  const ScopedFault unreadable({.calls = kReads, .path = "SETUP.DAT", .times = kAlways});
  EXPECT_FALSE(UploadVarnixEvents({}));
  EXPECT_THAT(host.boxTexts(), ElementsAre(HasSubstr("Firm ID")));
  EXPECT_THAT(server.requests(), IsEmpty());
  EXPECT_THAT(host.messages(), IsEmpty());
}

TEST_F(PortalSession, ReadsTheSecondFactorFromTheTokensPayload) {
  const std::pair<const char*, bool> cases[] = {
      {"no-dot", false},
      {"h.eyJtZmEiOiJub3QtcmVxdWlyZWQifQ.s", false},                  // {"mfa":"not-required"}
      {"h.eyJ4IjoiPz8_Pj4-IiwibWZhIjoibm90LXJlcXVpcmVkIn0=", false},  // with "x":"???>>>" first
      {"h.eyJtZmEiOiJOb3QtcmVxdWlyZWQifQ.s", true},                   // {"mfa":"Not-required"}
      {"h.eyJtZmEiOjF9.s", true},                                     // {"mfa":1}
      {"h.e30.s", true},                                              // {}
      {"h.!!.s", true},
  };
  for (const auto& [token, enabled] : cases) EXPECT_EQ(IsMFAEnable(token, "", 0), enabled) << token;
}

TEST_F(PortalSession, TheFirmOptsOutByASetupByte) {
  installation.PokeSetup(898, "\1");
  EXPECT_TRUE(IsOrbelEnabled() && !IsOrbelDefault());
  installation.PokeSetup(898, "\0"s);
  installation.PokeSetup(994, "\1");
  installation.Start({.year = 2015});
  EXPECT_TRUE(!IsOrbelEnabled() && IsOrbelDefault());
  installation.Start({.year = 2014});
  EXPECT_FALSE(IsOrbelDefault());
  EXPECT_TRUE(IsOrbelAvailable());
  EXPECT_EQ(GetOrbelCurrentTaxYear(), 2019);
}

TEST_F(PortalSession, TheStoredPasswordIsNeitherNeededNorSent) {
  installation.SetSetting("OrbelPasswordOffset", "1");
  for (const char* field : {"625452", "zzzz"}) {  // "sec", and no password at all.
    installation.PokeSetup(kPasswordField, Padded(field, 50));
    Script({{204}});
    EXPECT_TRUE(UploadVarnixEvents({}));
    EXPECT_THAT(Requests().at(0).headerLines, testing::Each(testing::Not(HasSubstr("sec"))));
  }
  EXPECT_THAT(installation.LoggedMessages(), IsEmpty());
}

}  // namespace
}  // namespace varnix::testkit
