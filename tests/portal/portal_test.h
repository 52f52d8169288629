#pragma once

#include <deque>
#include <mutex>

#include "platform/text.h"
#include "testkit/servers/portal_setup.h"
#include "tests/support/library_test.h"
#include "varnix/varnix.h"

namespace varnix::testkit {

/// A test that is signed in to a portal, which accepts the long token and otherwise follows a
/// script.
class PortalTest : public LibraryTest {
 protected:
  PortalTest() {
    UsePortal(installation, server);
    SetGVNHgmcKeldi(kLongToken);
    server.OnRequest([this](const HttpRequest& request) { return ReplyTo(request); });
  }

  /// Begins anew: forgets what was sent, and has the next requests answered so. Any more get 500.
  void Script(std::deque<HttpReply> replies) {
    server.ForgetRequests();
    const std::lock_guard lock(mutex_);
    script_ = std::move(replies);
  }

  /// The requests that were not checks of the session.
  std::vector<HttpRequest> Requests() const {
    auto requests = server.requests();
    std::erase_if(requests, [](const auto& request) { return request.Line() == kSessionCheck; });
    return requests;
  }

  /// Their first lines, with "~" for the prefix of the services.
  std::vector<std::string> Sent() const {
    std::vector<std::string> lines;
    for (const auto& request : Requests()) {
      lines.push_back(platform::ReplaceAll(request.Line(), kPortalPrefix, "~"));
    }
    return lines;
  }

  std::string BodyOf(std::size_t request) const { return Requests().at(request).body; }

  static std::string GetClient(const std::string& id) {
    return "GET ~/v1/clients/" + id + "?expand=primaryContactExpanded";
  }
  static std::string GetProjects(const std::string& owner) {
    return "GET ~/v1/storage/projects?getScheduleItems=true&productType=Tax"
           "&primaryAssociationType=Client&primaryAssociationId=" +
           owner;
  }

  /// A last page of the contact search, whose one contact has this address.
  static HttpReply ContactWith(const std::string& email) {
    return {201, R"({"currentItemCount":1,"items":[{)" + ContactMembers("k9", email) + "}]}"};
  }

 private:
  HttpReply ReplyTo(const HttpRequest& request) {
    if (request.Line() == kSessionCheck) {
      return {request.Header("Authorization") == "GVNHgmcKeldi "s + kLongToken ? 200 : 401};
    }
    const std::lock_guard lock(mutex_);
    if (script_.empty()) return {500};
    HttpReply reply = std::move(script_.front());
    script_.pop_front();
    return reply;
  }

  std::mutex mutex_;
  std::deque<HttpReply> script_;

 protected:
  LoopbackServer server{{.hostNames = {"127.0.0.1", "portal.test"}}};
  bool failed = false;
};

}  // namespace varnix::testkit
