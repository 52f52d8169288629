/*
 * Imitates a REST service that keeps what is posted to it. Each list is a string of XML records
 * under its request path, without the service's prefix: a POST appends a record and returns it,
 * and a GET returns the whole list. The mutex guards the lists and the id counter, which the
 * server's threads share with the test.
 */
#include "testkit/servers/portvane_server.h"

#include <fmt/format.h>

#include <cstring>

#include "platform/text.h"

namespace varnix::testkit {
namespace {

HttpReply Xml(int status, std::string_view children) {
  return {status, fmt::format("<Response>{}</Response>", children), "application/xml"};
}

// "name=Ann%20Lee" becomes "<Name><![CDATA[Ann Lee]]></Name>".
std::string FormToElements(std::string_view form) {
  std::string elements;
  for (const std::string_view field : platform::Split(form, '&')) {
    std::string name(field.substr(0, field.find('=')));
    std::string value(field.substr(name.size() + 1));
    // The search resumes behind each decoded character, so "%2541" becomes "%41" and is not
    // decoded twice.
    for (std::size_t at = 0; (at = value.find('%', at)) != std::string::npos; ++at) {
      value.replace(at, 3, 1, static_cast<char>(std::stoi(value.substr(at + 1, 2), nullptr, 16)));
    }
    name[0] = platform::ToUpper(name[0]);
    elements += fmt::format("<{0}><![CDATA[{1}]]></{0}>", name, value);
  }
  return elements;
}

std::string_view UploadedName(std::string_view body) {
  body.remove_prefix(body.find("filename=\"") + std::strlen("filename=\""));
  return body.substr(0, body.find('"'));
}

}  // namespace

// `http_` and `proxy_` are declared last and so destroyed first, while the members that `Answer`
// uses still exist.
PortvaneServer::PortvaneServer(const ServerOptions& options) : http_(options) {
  http_.OnRequest([this](const HttpRequest& request) { return Answer(request); });
}

int PortvaneServer::AddStaff(const std::string& email) {
  const std::scoped_lock lock(mutex_);
  Store("users/crewvane", "User", fmt::format("<Email>{}</Email>", email));
  // Still under the lock, so this is the id that `Store` just gave; the first is 101.
  return lastId_;
}

// The caller must hold `mutex_`.
std::string PortvaneServer::Store(const std::string& list, std::string_view element,
                                  std::string_view fields) {
  std::string record = fmt::format("<{0} id='{1}'>{2}</{0}>", element, ++lastId_, fields);
  lists_[list] += record;
  return record;
}

HttpReply PortvaneServer::Answer(const HttpRequest& request) {
  static const std::map<std::string, const char*> kElements = {
      {"clients", "Client"}, {"groups", "Group"}, {"users/portvane", "User"}};
  const std::scoped_lock lock(mutex_);
  // "/PortalService/rest/clients/active" becomes "clients", the same list that a POST to "clients"
  // extends.
  const std::string list = platform::ReplaceAll(
      platform::ReplaceAll(request.target, "/PortalService/rest/", ""), "/active", "");

  // A list that nobody has posted to comes back empty, not as an error.
  if (request.method == "GET") return Xml(200, lists_[list]);
  // Memberships are confirmed but not stored.
  if (platform::Contains(list, "/members/")) return Xml(201, "");
  if (list.starts_with("files/groups/")) {
    return Xml(201, Store(list, "File",
                          fmt::format("<FileName>{}</FileName>", UploadedName(request.body))));
  }
  if (!kElements.contains(list) || request.body.empty()) {
    return Xml(400, "<Message>The request is incomplete.</Message>");
  }
  return Xml(201, Store(list, kElements.at(list), FormToElements(request.body)));
}

void GivePortvaneToken(StandInHost& host, std::string token) {
  host.OnMessage(WM_PORTVANE_TOKEN, [token = std::move(token)](WPARAM, LPARAM) {
    // Each message gets a fresh copy from `strdup`, which belongs to the receiver.
    return reinterpret_cast<LRESULT>(strdup(token.c_str()));
  });
}

}  // namespace varnix::testkit
