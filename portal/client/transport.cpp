#include "portal/client/transport.h"

#include <cpprest/http_client.h>
#include <cpprest/rawptrstream.h>
#include <fmt/format.h>
#include <openssl/ssl.h>
#include <pplx/threadpool.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "platform/net/proxy.h"
#include "platform/system/module.h"
#include "platform/text.h"

namespace varnix::portal {
namespace {

namespace http = web::http;
namespace streams = concurrency::streams;

constexpr const char* kMethodNames[] = {"GET", "POST", "PUT", "PATCH", "DELETE"};
constexpr std::string_view kJsonTypes[] = {
    "application/json", "application/x-json", "application/javascript", "application/x-javascript",
    "text/json",        "text/x-json",        "text/javascript",        "text/x-javascript"};

constexpr int kTimeoutSeconds = 120;
constexpr std::size_t kClientThreads = 1;
constexpr int kMostRedirects = 10;
constexpr std::size_t kBlockSize = 256 * 1024;
constexpr std::uint64_t kAbsurdBodySize = std::uint64_t{1} << 40;

// Never destroyed, since it is there for threads that are still running while the process exits.
const pplx::cancellation_token_source& ExitCancellation() {
  static const auto& source = *new pplx::cancellation_token_source;
  return source;
}

// Keeps an exit from taking the client's threads down while another thread is starting them.
std::mutex g_startMutex;

// Left alone the client starts forty threads, and hands each step of a request to the one that has
// slept longest. This library never has more than two requests under way, and their steps wait on
// sockets, not on each other, so one thread serves both without waking another at every step.
void SizePool() try {
  crossplat::threadpool::initialize_with_threads(kClientThreads);
} catch (const std::runtime_error&) {
  return;  // The host uses the client too, and its pool stands.
}

// The client's threads last as long as the process, and may still be releasing a request, which
// runs this library's code, after its reply has been handed over. So the library must stay loaded,
// and TLS must be started before them: at exit it is then torn down only once they have ended.
void StartClientThreads() {
  static bool started = false;
  const std::scoped_lock lock(g_startMutex);
  if (ExitCancellation().get_token().is_canceled()) {
    throw std::runtime_error("The program is exiting.");
  }
  if (started) return;
  platform::KeepLoaded(&started);
  OPENSSL_init_ssl(0, nullptr);
  SizePool();
  started = true;
}

std::optional<web::uri> ParseAddress(const std::string& text) {
  if (!web::uri::validate(text)) return std::nullopt;
  web::uri address(text);
  return address.host().empty() ? std::nullopt : std::optional(std::move(address));
}

web::web_proxy ProxyAt(const web::uri& address) {
  web::web_proxy proxy(address);
  const std::string& login = address.user_info();
  if (const std::size_t colon = login.find(':'); colon != std::string::npos) {
    proxy.set_credentials(
        {web::uri::decode(login.substr(0, colon)), web::uri::decode(login.substr(colon + 1))});
  }
  return proxy;
}

void ApplyClientConfig(http::client::http_client_config& config, const OrbelConnection& portal,
                       const web::uri& url) {
  auto proxy = ParseAddress(portal.proxyUrl);
  if (!proxy) proxy = ParseAddress(platform::SystemProxyFor(url.scheme(), url.host()));
  if (proxy) config.set_proxy(ProxyAt(*proxy));

  const int chosen = IsDeveloperMode() ? PortalProfileNumber("Timeout", 0) : 0;
  config.set_timeout(std::chrono::seconds(chosen > 0 ? chosen : kTimeoutSeconds));
  config.set_validate_certificates(true);
  config.set_chunksize(kBlockSize);
  config.set_max_redirects(0);  // The client's own would take the token to any host.
}

// Writes a download as it arrives, on the client's threads, which thus read no faster than the
// disk takes it. It claims to have written all, because the client would offer the rest for ever.
class FileSink : public streams::details::basic_rawptr_buffer<std::uint8_t> {
 public:
  explicit FileSink(const platform::FileView& file) : file_(file), failed_(!file.Truncate(0)) {}

  std::uint64_t written() const { return written_; }
  void ThrowIfFailed() const {
    if (failed_) throw std::runtime_error("The download cannot be written.");
  }

 private:
  pplx::task<std::size_t> _putn(const std::uint8_t* data, std::size_t count) override {
    const auto* bytes = reinterpret_cast<const char*>(data);
    if (!file_.WriteAt(written_.fetch_add(count), {bytes, count})) failed_ = true;
    return pplx::task_from_result(count);
  }

  platform::FileView file_;
  std::atomic<bool> failed_;
  std::atomic<std::uint64_t> written_ = 0;
};

// An exception from here ends the transfer as an ordinary error. That is the only way to keep the
// client from aborting the process over a chunk whose size is negative.
http::progress_handler Watchdog(std::shared_ptr<const FileSink> sink) {
  return [sink = std::move(sink), received = std::uint64_t{0}](
             http::message_direction::direction direction, std::uint64_t count) mutable {
    if (direction != http::message_direction::download) return;
    if (count < std::exchange(received, count) || count > kAbsurdBodySize) {
      throw std::runtime_error("The reply holds a malformed chunk.");
    }
    if (sink) sink->ThrowIfFailed();
  };
}

http::http_request RequestFor(const web::uri& url, const Transfer& transfer) {
  http::http_request request(kMethodNames[static_cast<int>(transfer.method)]);
  request.set_request_uri(url.resource());
  http::http_headers& headers = request.headers();
  headers.add("Accept", "application/json");
  if (!transfer.authorization.empty()) headers.add("Authorization", transfer.authorization);
  if (!transfer.contentType.empty()) headers.set_content_type(std::string(transfer.contentType));
  if (transfer.method != Method::kGet && transfer.method != Method::kDelete) {
    headers.set_content_length(transfer.body.size());
  }
  if (!transfer.body.empty()) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(transfer.body.data());
    request.set_body(
        streams::rawptr_stream<std::uint8_t>::open_istream(bytes, transfer.body.size()),
        std::string(transfer.contentType));
  }
  return request;
}

std::string JsonTextOf(const http::http_response& reply) {
  const std::string declared = platform::ToLower(reply.headers().content_type());
  const std::string_view type = platform::Trim(platform::Split(declared, ';').front());
  if (type.empty()) return {};
  if (std::ranges::count(kJsonTypes, type) == 0) throw std::runtime_error("The reply is not JSON.");
  return reply.extract_utf8string().get();
}

// The client takes a length that it cannot read for 0, and calls that a whole body.
void CheckDownload(const http::http_response& reply, const FileSink& sink) {
  sink.ThrowIfFailed();
  const auto length = reply.headers().find("Content-Length");
  if (length != reply.headers().end() &&
      platform::ParseNumber<std::uint64_t>(length->second) != sink.written()) {
    throw std::runtime_error("The download is not of the length announced.");
  }
}

std::string OriginOf(const web::uri& url) {
  const int usualPort = url.scheme() == "https" ? 443 : 80;
  return fmt::format("{}://{}:{}", url.scheme(), url.host(),
                     url.port() > 0 ? url.port() : usualPort);
}

// Turns `url` and `transfer` into the request to which `reply` redirects, if that is one to make.
// A change that has merely moved is not repeated as a GET, whose success would pass for its own.
bool FollowRedirect(const http::http_response& reply, web::uri& url, Transfer& transfer) {
  const int status = reply.status_code();
  const bool moved = status == 301 || status == 302;
  const bool repeat = status == 307 || status == 308 || (moved && transfer.method == Method::kGet);
  const bool seeOther = status == 303;
  const auto location = reply.headers().find("Location");
  if (!(repeat || seeOther) || location == reply.headers().end()) return false;
  if (!web::uri::validate(location->second)) return false;

  const web::uri next = url.resolve_uri(location->second);
  if (next.scheme() != "https" && next.scheme() != url.scheme()) return false;
  if (OriginOf(next) != OriginOf(url)) transfer.authorization.clear();
  if (seeOther) transfer = {Method::kGet, {}, transfer.authorization, {}, {}, transfer.download};
  url = next;
  return true;
}

// Fills `response` as far as it gets, and throws whatever goes wrong.
void Exchange(const OrbelConnection& portal, Transfer& transfer, Response& response) {
  if (!ParseAddress(portal.serverUrl)) {
    throw std::runtime_error("The server's address is not valid.");
  }
  web::uri url(std::string(platform::TrimRight(portal.serverUrl, "/")) + transfer.target);

  for (int redirects = 0;; ++redirects) {
    http::http_request request = RequestFor(url, transfer);
    const auto sink = transfer.download ? std::make_shared<FileSink>(*transfer.download) : nullptr;
    if (sink) request.set_response_stream(streams::streambuf<std::uint8_t>(sink));
    request.set_progress_handler(Watchdog(sink));

    http::client::http_client_config config;
    ApplyClientConfig(config, portal, url);
    http::client::http_client client(url.authority(), config);
    const http::http_response reply = client.request(request, ExitCancellation().get_token()).get();
    response.status = reply.status_code();
    reply.content_ready().wait();
    if (redirects < kMostRedirects && FollowRedirect(reply, url, transfer)) continue;
    if (sink) return CheckDownload(reply, *sink);
    response.json = JsonTextOf(reply);
    return;
  }
}

}  // namespace

Response Transmit(const OrbelConnection& portal, Transfer transfer) {
  const auto isControl = [](unsigned char c) { return c < ' '; };
  if (std::ranges::any_of(transfer.authorization, isControl)) {
    return {.error = "The token holds a control character."};
  }
  Response response;
  try {
    StartClientThreads();
    Exchange(portal, transfer, response);
  } catch (const std::exception& failure) {
    response.error = failure.what();
  }
  return response;
}

void CancelTransfersForExit() {
  const std::scoped_lock lock(g_startMutex);
  ExitCancellation().cancel();
}

}  // namespace varnix::portal
