#include "firmnet/portvane/request.h"

#include <cstdlib>
#include <memory>

#include "frame/multipart_body.h"
#include "platform/host.h"
#include "platform/text.h"
#include "varnix/startup.h"

namespace varnix::firmnet {
namespace {

using platform::HttpsReply;

constexpr std::string_view kServiceRoot = "PortalService/rest/";
constexpr LPARAM kSignInToPortvane = 1;

std::string QueryHostToken(TokenPurpose purpose) {
  const LRESULT answer = platform::SendMessage(platform::MainWindow(), WM_PORTVANE_TOKEN, 0,
                                               static_cast<LPARAM>(purpose));
  const std::unique_ptr<char, decltype(&std::free)> token(reinterpret_cast<char*>(answer),
                                                          std::free);
  return std::string(platform::TextOf(token.get()));
}

std::string TokenFor(ServerConnection& server) {
  std::string token = GetPortalToken(TokenPurpose::kRequest);
  if (token.empty()) server.NoToken = true;
  return token;
}

HttpsReply Send(const ServerConnection& server, const std::string& token, platform::Verb verb,
                std::string_view target, std::vector<std::string> headers, std::string_view body) {
  headers.insert(headers.end(), {"Hostwell-Authentication:CIAM", "Product:Varnix",
                                 "Authorization:Bearer " + token, "X-Firm-Id:" + server.FirmId});
  return platform::SendHttps({.verb = verb,
                              .host = server.Server,
                              .target = std::string(kServiceRoot).append(target),
                              .agent = "Varnix",
                              .headers = std::move(headers),
                              .body = body});
}

// A path without any folder gives no name at all. The server is used to that.
std::string_view NameAfterLastSlash(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash != std::string_view::npos ? path.substr(slash + 1) : "";
}

}  // namespace

std::string GetPortalToken(TokenPurpose purpose) {
  if (std::string token = QueryHostToken(purpose); !token.empty()) return token;
  platform::SendMessage(platform::MainWindow(), WM_HOST_SIGNIN, 0, kSignInToPortvane);
  return QueryHostToken(purpose);
}

HttpsReply SendPortalRequest(ServerConnection& server, platform::Verb verb, std::string_view target,
                             std::string_view form) {
  const std::string token = TokenFor(server);
  if (token.empty()) return {};
  return Send(server, token, verb, target,
              {"Content-type:application/vnd.corvane.kx-v2", "Accept:application/xml",
               "User-Agent:Varnix/5.0 (Windows NT 6.1; WOW64; rv:25.0) Gecko/20100101 Varnix/25.0"},
              form);
}

HttpsReply SendPortalFile(ServerConnection& server, std::string_view target,
                          std::string_view localPath, std::string_view fileName) {
  const std::string token = TokenFor(server);
  if (token.empty()) return {};
  if (fileName.empty()) fileName = NameAfterLastSlash(localPath);

  const auto body =
      frame::MultipartFileBody(localPath, {"uploadedfile", fileName, "application/pdf"});
  if (body.error() == platform::Error::kInvalidParameter) {
    return {.error = "The file holds the upload's delimiter and cannot be sent."};
  }
  if (!body) return {};
  return Send(
      server, token, platform::Verb::kPost, target,
      {"Accept:application/xml", "Content-type: " + std::string(frame::kMultipartContentType)},
      *body);
}

}  // namespace varnix::firmnet
