// Listing 10,000 Portvane clients, against fetching and parsing the same reply with the bare
// libraries.

#include <curl/curl.h>
#include <expat.h>
#include <fmt/format.h>

#include <cstring>

#include "bench/case.h"
#include "testkit/installation.h"
#include "testkit/servers/portvane_server.h"

namespace varnix::bench {
namespace {

using namespace testkit;

constexpr std::size_t kClients = 10'000;

struct Firm {
  Firm() {
    HttpReply reply{.body = "<Response>"};
    for (std::size_t id = 1; id <= kClients; ++id) {
      reply.body += fmt::format(
          "<Client id='{0}'><DesktopClientId>P{0}</DesktopClientId><Name>Société numéro {0}</Name>"
          "<Guid>00000000-0000-4000-8000-{0:012}</Guid><CreateDate>2025-01-02T03:04:05</CreateDate>"
          "<UpdateDate>2026-01-02T03:04:05</UpdateDate></Client>",
          id);
    }
    reply.body += "</Response>";
    portvane.http().OnRequest([reply](const HttpRequest&) { return reply; });
    GivePortvaneToken(host, "token");
    installation.Start();
  }

  StandInHost host;
  Installation installation;
  PortvaneServer portvane{{.hostNames = {PortvaneServer::kHostName}, .records = false}};
};

std::size_t Append(char* bytes, std::size_t, std::size_t size, std::string* body) {
  body->append(bytes, size);
  return size;
}

std::string Fetch() {
  std::string body;
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, "https://portvane.test/PortalService/rest/clients");
  curl_easy_setopt(curl, CURLOPT_CAINFO, std::getenv("SSL_CERT_FILE"));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  return body;
}

void Library(benchmark::State& state) {
  const Firm firm;
  ServerConnection server = PortvaneServer::Connection();
  for (auto _ : state) {
    if (GetAllClients(server).size() != kClients) state.SkipWithError("not listed");
  }
}

// Gathers each client as the parser meets it, without a tree.
class ClientCollector {
 public:
  std::vector<ClientEntity> clients;

  explicit ClientCollector(XML_Parser parser) {
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, Start, End);
    XML_SetCharacterDataHandler(parser, Text);
  }

 private:
  static void Start(void* self, const XML_Char* name, const XML_Char** attributes) {
    auto& collector = *static_cast<ClientCollector*>(self);
    if (std::strcmp(name, "Client") == 0) {
      collector.clients.push_back({.id = std::atoi(attributes[1])});
    }
    if (collector.clients.empty()) return;
    ClientEntity& c = collector.clients.back();
    std::string* const fields[] = {&c.DesktopClientId, &c.Name, &c.Guid, &c.CreateDate,
                                   &c.UpdateDate};
    constexpr const char* kNames[] = {"DesktopClientId", "Name", "Guid", "CreateDate",
                                      "UpdateDate"};
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (std::strcmp(name, kNames[i]) == 0) collector.field_ = fields[i];
    }
  }
  static void End(void* self, const XML_Char*) {
    static_cast<ClientCollector*>(self)->field_ = nullptr;
  }
  static void Text(void* self, const XML_Char* text, int size) {
    auto& collector = *static_cast<ClientCollector*>(self);
    if (collector.field_ != nullptr) collector.field_->append(text, size);
  }

  std::string* field_ = nullptr;
};

void Floor(benchmark::State& state) {
  const Firm firm;
  for (auto _ : state) {
    const std::string body = Fetch();
    XML_Parser parser = XML_ParserCreate("UTF-8");
    ClientCollector collector(parser);
    collector.clients.reserve(kClients);
    if (!XML_Parse(parser, body.data(), static_cast<int>(body.size()), XML_TRUE)) {
      state.SkipWithError("not parsed");
    }
    XML_ParserFree(parser);
    if (collector.clients.size() != kClients) state.SkipWithError("not listed");
  }
}

const Case kPortvaneList("portvane_list", 1.5, Library, Floor);

}  // namespace
}  // namespace varnix::bench
