// Listing 10,000 Portvane clients, against fetching and parsing the same reply with the bare
// libraries.

#include <curl/curl.h>
#include <fmt/format.h>
#include <pugixml.hpp>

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

void Floor(benchmark::State& state) {
  const Firm firm;
  for (auto _ : state) {
    std::string body = Fetch();
    pugi::xml_document document;
    document.load_buffer_inplace(body.data(), body.size());
    std::vector<ClientEntity> clients;
    clients.reserve(kClients);
    for (const pugi::xml_node c : document.first_child().children("Client")) {
      clients.push_back({c.attribute("id").as_int(), c.child_value("DesktopClientId"),
                         c.child_value("Name"), c.child_value("Guid"), c.child_value("CreateDate"),
                         c.child_value("UpdateDate")});
    }
    if (clients.size() != kClients) state.SkipWithError("not listed");
  }
}

const Case kPortvaneList("portvane_list", 1.5, Library, Floor);

}  // namespace
}  // namespace varnix::bench
