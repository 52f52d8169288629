// The portal client over loopback TLS, against the same requests made with the bare libraries.

#include <cpprest/http_client.h>
#include <curl/curl.h>
#include <fmt/format.h>

#include <random>

#include "bench/case.h"
#include "testkit/servers/portal_setup.h"
#include "varnix/varnix.h"

namespace varnix::bench {
namespace {

using namespace testkit;

constexpr const char* kCheckPath = "/api/security/v1/sessions";
constexpr std::size_t kDocuments = 20;
constexpr std::size_t kPages = 10;
constexpr std::size_t kPageSize = 1000;
constexpr std::size_t kArchiveSize = 64 << 20;

// A portal that accepts the session, and gives every other request the next of `replies` in turn.
struct Portal {
  explicit Portal(std::vector<HttpReply> replies) {
    server.OnRequest([replies, next = std::size_t{0}](const HttpRequest& request) mutable {
      return request.target == kCheckPath ? HttpReply{} : replies[next++ % replies.size()];
    });
    UsePortal(installation, server);
    installation.Start();
    SetGVNHgmcKeldi(kLongToken);
  }

  std::string Url(std::string_view path) const {
    return fmt::format("{}{}{}", server.url(), kPortalPrefix, path);
  }

  Installation installation;
  LoopbackServer server{{.records = false}};
};

std::size_t Append(char* bytes, std::size_t, std::size_t size, std::string* body) {
  body->append(bytes, size);
  return size;
}

// One request on a new connection: a GET, or the POST of `form`. Returns the status.
long Curl(const std::string& url, std::string_view form = {}) {
  std::string body;
  curl_slist* headers = curl_slist_append(nullptr, "Authorization: GVNHgmcKeldi token");
  headers = curl_slist_append(headers, "Expect:");
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CAINFO, std::getenv("SSL_CERT_FILE"));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  if (!form.empty()) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
  }
  long status = 0;
  curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  curl_slist_free_all(headers);
  return status;
}

HttpReply DocumentList() {
  const std::vector<std::string> documents(
      kDocuments, R"({"createdDate":"2025-01-02T03:04:05Z","modifiedDate":"2025-01-02T03:04:05Z",)"
                  R"("id":"d1","name":"Reçu.pdf","status":"ready","originalItemSize":48213})");
  return {200, fmt::format(R"({{"data":[{}]}})", fmt::join(documents, ","))};
}

void ListDocuments(benchmark::State& state) {
  const Portal portal({DocumentList()});
  bool failed = false;
  for (auto _ : state) {
    if (GetOrbelDocumentList("c", 2024, failed).size() != kDocuments)
      state.SkipWithError("no list");
  }
}

void ListDocumentsFloor(benchmark::State& state) {
  const Portal portal({DocumentList()});
  const std::string list = portal.Url("/v1/filehall/clients/c/years/2024/client-documents");
  for (auto _ : state) {
    if (Curl(portal.server.url() + kCheckPath) != 200 || Curl(list) != 200) {
      state.SkipWithError("no list");
    }
  }
}

std::vector<HttpReply> ClientPages() {
  std::vector<HttpReply> pages;
  for (std::size_t page = 1, id = 0; page <= kPages; ++page) {
    std::vector<std::string> items(kPageSize);
    for (std::string& item : items) {
      const std::string code = fmt::format("C{:05}", ++id * 7919 % 10007);
      item = ClientJson(std::to_string(id), code, ContactMembers("k" + code, code + "@firm.test"));
    }
    pages.push_back({201, fmt::format(R"({{"currentItemCount":1000,"nextLink":"{}","items":[{}]}})",
                                      page < kPages ? "next" : "", fmt::join(items, ","))});
  }
  return pages;
}

void ListClients(benchmark::State& state) {
  const Portal portal(ClientPages());
  bool failed = false;
  for (auto _ : state) {
    if (GetOrbelClientContacts(failed).size() != kPages * kPageSize) state.SkipWithError("no list");
  }
}

void ListClientsFloor(benchmark::State& state) {
  const Portal portal(ClientPages());
  for (auto _ : state) {
    for (std::size_t page = 1; page <= kPages; ++page) {
      web::http::client::http_client client(portal.Url("/v1/clients/search"));
      const auto response = client.request("POST", "", web::json::value::object()).get();
      const auto reply = web::json::value::parse(response.extract_utf8string().get());
      if (reply.at("items").size() != kPageSize) state.SkipWithError("no page");
    }
  }
}

// Like a real archive, it holds every value of a byte about equally often.
std::string Archive() {
  std::string bytes(kArchiveSize, '\0');
  std::ranges::generate(
      bytes, [random = std::minstd_rand()]() mutable { return static_cast<char>(random()); });
  return bytes;
}

void UploadArchive(benchmark::State& state) {
  const Portal portal({HttpReply{201}});
  WriteBytes(portal.installation.data() / "a.zip", Archive());
  for (auto _ : state) {
    if (!UploadVarnixFamilyToOrbel("C:\\Data\\a.zip", "a.zip", "")) state.SkipWithError("not sent");
  }
}

// The form is ready in memory, so this floor does not even read the file.
void UploadArchiveFloor(benchmark::State& state) {
  const Portal portal({HttpReply{201}});
  const std::string form = UploadForm("a.zip", "application/zip", Archive());
  const std::string upload = portal.Url("/migration/file/T1/2025/VXXFR");
  for (auto _ : state) {
    if (Curl(portal.server.url() + kCheckPath) != 200 || Curl(upload, form) != 201) {
      state.SkipWithError("not sent");
    }
  }
}

const Case kRequest("portal_request", 1.25, ListDocuments, ListDocumentsFloor);
const Case kClients("portal_clients", 1.3, ListClients, ListClientsFloor);
const Case kUpload("portal_upload", 2, UploadArchive, UploadArchiveFloor);

}  // namespace
}  // namespace varnix::bench
