#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnix::testkit {

/// A request as it came over the wire.
struct HttpRequest {
  std::string method, target;
  std::vector<std::string> headerLines;  ///< In their order and spelling, without line ends.
  std::string body;

  /// The value of the first header of that name, in whatever case.
  std::optional<std::string> Header(std::string_view name) const;
  /// "GET /path?query"
  std::string Line() const { return method + ' ' + target; }
};

struct HttpReply {
  enum class Kind { kOrdinary, kRaw, kSilence };

  int status = 200;
  std::string body = {};
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers = {};
  Kind kind = Kind::kOrdinary;

  /// Just these bytes, status line and all; then the connection is closed.
  static HttpReply Raw(std::string bytes) { return {.body = std::move(bytes), .kind = Kind::kRaw}; }
  /// Nothing, until the client gives up.
  static HttpReply Silence() { return {.kind = Kind::kSilence}; }
  static HttpReply Redirect(int status, std::string location) {
    return {.status = status, .headers = {{"Location", std::move(location)}}};
  }
};

struct ServerOptions {
  /// What the certificate is valid for. A name that leads nowhere needs a `LoopbackProxy`.
  std::vector<std::string> hostNames = {"127.0.0.1"};
  bool trusted = true;
  bool tls = true;
  bool records = true;  ///< Off where requests come by the thousand.
};

/// A real web server on a free port of 127.0.0.1, which serves one request on each connection.
/// While it lives, SSL_CERT_FILE trusts only the authority behind every trusted server, and the
/// environment names no proxy. It leaves the process's handling of SIGPIPE as it is.
class LoopbackServer {
 public:
  using Handler = std::function<HttpReply(const HttpRequest&)>;

  explicit LoopbackServer(const ServerOptions& options = {});
  ~LoopbackServer();

  int port() const;
  /// "https://127.0.0.1:<port>"
  std::string url() const;

  /// Answers the next request that has no answer yet.
  void AnswerNext(HttpReply reply);
  /// Answers all others from now on, one at a time, on the server's threads. At first they get 404.
  void OnRequest(Handler handler);

  std::vector<HttpRequest> requests() const;
  /// The `Line` of each.
  std::vector<std::string> requestLines() const;
  void ForgetRequests();

 private:
  class Implementation;
  std::unique_ptr<Implementation> implementation_;
};

}  // namespace varnix::testkit
