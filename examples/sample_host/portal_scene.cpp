#include "examples/sample_host/scene.h"
#include "platform/text.h"
#include "testkit/servers/portal_setup.h"
#include "varnix/varnix.h"

namespace sample {
namespace {

using namespace varnix::testkit;
using varnix::platform::WideToAnsi;

// The text between `before` and the next `after`.
std::string Between(const std::string& text, std::string_view before, std::string_view after) {
  const std::size_t start = text.find(before) + before.size();
  return text.substr(start, text.find(after, start) - start);
}

// Just enough of a portal for one client, one document and one envelope.
class SmallPortal {
 public:
  HttpReply operator()(const HttpRequest& request) {
    const std::string authorization = request.Header("Authorization").value_or("");
    if (authorization == "Bearer sample.jwt") return {201, fmt::format("\"{}\"", kLongToken)};
    if (!authorization.ends_with(kLongToken)) return {401};

    const auto is = [&](std::string_view method, std::string_view part) {
      return request.method == method && varnix::platform::Contains(request.target, part);
    };
    if (is("POST", "/v1/contacts")) return {201, R"("k1001")"};
    if (is("POST", "/v1/clients")) return CreateClient(request.body);
    if (is("GET", "/v1/clients/1001")) return {200, client_};
    if (is("POST", "/client-documents")) return StoreDocument(request.body);
    if (is("GET", "/client-documents/d1")) return {200, document_, "application/pdf"};
    if (is("GET", "/client-documents")) return {200, documentList_};
    if (is("POST", "/v1/signature/client")) return Envelope(201, event_ = "pending");
    if (is("PATCH", "/status/revoked")) return Envelope(200, event_ = "revoked");
    if (is("GET", "/envelopes/e1")) return Envelope(200, event_);
    return {200, "{}"};
  }

 private:
  HttpReply CreateClient(const std::string& body) {
    client_ =
        ClientJson("1001", Between(body, R"("code":")", "\""), ContactMembers("k1001", "", true));
    return {201, R"("1001")"};
  }

  HttpReply StoreDocument(const std::string& form) {
    document_ = Between(form, "\r\n\r\n", "\r\n--");
    documentList_ = fmt::format(R"({{"data":[{{"id":"d1","name":"{}","originalItemSize":{}}}]}})",
                                Between(form, "filename=\"", "\""), document_.size());
    return {201};
  }

  static HttpReply Envelope(int status, const std::string& event) {
    return {status, fmt::format(R"({{"guid":"e1","status":"{0}","documents":[],"events":[)"
                                R"({{"event":"{0}","timestamp":"2026-03-02T14:00:00Z"}}]}})",
                                event)};
  }

  std::string client_, document_, documentList_, event_;
};

}  // namespace

void PortalScene(Stage& stage) {
  LoopbackServer server;
  server.OnRequest(SmallPortal());
  UsePortal(stage.installation, server);
  stage.host.OnMessage(WM_HOST_SIGNIN, [](WPARAM, LPARAM) {
    Say("The library has no session, so the host signs in");
    return ValidateJWT("sample.jwt", "", g_nTxMode);
  });

  bool failed = false;
  bool emailUnique = false;
  ContactInfo client{.code = L"ROY01", .givenName = L"Ann", .familyName = L"Roy"};
  const std::string id = AddOrbelClient(client, emailUnique, failed);
  Check(!id.empty(), "create a client");
  Say("Created client {} with the code {}", id, WideToAnsi(GetContactInfo(id, failed).code));

  const char* pdf = "C:\\Data\\return.pdf";
  WriteBytes(stage.installation.data() / "return.pdf", "%PDF-1.7 a tax return");
  Check(UploadOrbelDocument(id, pdf, L"Déclaration.pdf", 2025, Language::kFrench), "upload");
  const auto documents = GetOrbelDocumentList(id, 2025, failed);
  Check(documents.size() == 1, "list the documents");
  Say("Uploaded {}, {} bytes", WideToAnsi(documents[0].name), documents[0].originalItemSize);
  Check(GetOrbelDocument(documents[0].id, "C:\\Data\\copy.pdf"), "download");
  Say("Downloaded it again: {}", ReadBytes(stage.installation.data() / "copy.pdf"));

  const EsignEvent sent =
      RequestOrbelEsignature(id, pdf, L"T183.pdf", 30, 2025, stage.host.GetMainWindow(), failed);
  Check(EsignStatus{sent.status} == EsignStatus::kPending, "request a signature");
  Say("Envelope {} waits for a signature", sent.envelopeGuid);
  Check(RevokeOrbelEsignatureRequest(sent.envelopeGuid), "revoke the request");
  const EsignEvent latest = GetOrbelEsignatureLastEvent(sent.envelopeGuid, failed);
  Check(EsignStatus{latest.status} == EsignStatus::kRevoked, "see the revocation");
  Say("Envelope {} is revoked", latest.envelopeGuid);
  ResetGVNHgmcKeldi();
}

}  // namespace sample
