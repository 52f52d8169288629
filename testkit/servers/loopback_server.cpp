/*
 * Serves HTTP or HTTPS on a loopback port and answers from a script or, once that is empty, from a
 * handler. The library's listening thread passes sockets to its pool, where
 * `process_and_close_socket` wraps each in a `Connection` and lets the library parse one request.
 * `Serve` joins the parsed request to the raw header lines, which it reaches through
 * `g_connection`, and `ReplyTo` picks the answer. One mutex guards the script, the handler, the
 * recorded requests and the set of open sockets.
 */
#include "testkit/servers/loopback_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <deque>

#include "platform/text.h"
#include "testkit/environment.h"
#include "testkit/files.h"
#include "testkit/servers/certificates.h"

namespace varnix::testkit {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kThreads = 4;

// One client. It keeps the request's head as it came, since the parser sorts and respells it.
class Connection : public httplib::Stream {
 public:
  // A null context means plain HTTP: `tls_` stays empty, and the other methods choose between TLS
  // and the bare socket by that.
  Connection(int socket, SSL_CTX* context)
      : socket_(socket), tls_(context != nullptr ? SSL_new(context) : nullptr, SSL_free) {}

  bool Accept() {
    return !tls_ || (SSL_set_fd(tls_.get(), socket_) && SSL_accept(tls_.get()) == 1);
  }
  void Finish() {
    if (tls_) SSL_shutdown(tls_.get());
  }

  // The first line is skipped because `HttpRequest` holds it as method and target. Trimming the
  // end first keeps the blank line that closes the head from becoming an empty entry.
  std::vector<std::string> HeaderLines() const {
    const std::string head = platform::FromDiskText(head_);
    const auto lines = platform::Split(platform::TrimRight(head, "\n"), '\n');
    return {lines.begin() + 1, lines.end()};
  }

  // Sends `bytes` in place of whatever is written later.
  void Preempt(std::string_view bytes) {
    // The bytes must go out before `muted_` is set, since `write` refuses everything afterwards.
    // Silence comes here with an empty body and so sends nothing.
    if (!bytes.empty()) write(bytes.data(), bytes.size());
    muted_ = true;
  }

  ssize_t read(char* bytes, std::size_t size) override {
    const ssize_t count =
        tls_ ? SSL_read(tls_.get(), bytes, static_cast<int>(size)) : recv(socket_, bytes, size, 0);
    // Recording stops once a read ends exactly at the blank line. A read that ran on into the body
    // would miss that end, and the body would be collected too.
    if (count > 0 && !head_.ends_with("\r\n\r\n")) head_.append(bytes, count);
    return count;
  }

  ssize_t write(const char* bytes, std::size_t size) override {
    if (muted_) return -1;
    return tls_ ? SSL_write(tls_.get(), bytes, static_cast<int>(size))
                : send(socket_, bytes, size, 0);
  }

  // Claims to be readable at once, so that waiting happens in the blocking `read`, which has no
  // time limit.
  bool is_readable() const override { return true; }
  bool is_writable() const override { return !muted_; }
  void get_remote_ip_and_port(std::string&, int&) const override {}
  void get_local_ip_and_port(std::string&, int&) const override {}
  socket_t socket() const override { return socket_; }

 private:
  int socket_;
  std::unique_ptr<SSL, decltype(&SSL_free)> tls_;
  std::string head_;
  bool muted_ = false;
};

// The library's handlers receive no stream, so the connection is left here for `Serve`. A worker
// handles one connection at a time, hence one pointer per thread suffices.
thread_local Connection* g_connection = nullptr;

// Keeps the server from taking forms apart and from compressing: tests want the bytes as they are.
void LeaveBodiesAlone(httplib::Request& request) {
  // Only the parsed copy loses these headers; a test still sees them in `HeaderLines`.
  request.headers.erase("Content-Type");
  request.headers.erase("Accept-Encoding");
  if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding")) {
    // An explicit zero says that no body follows, so that nothing waits for one.
    request.set_header("Content-Length", "0");
  }
  const auto length =
      platform::ParseNumber<std::size_t>(request.get_header_value("Content-Length"));
  request.body.reserve(length.value_or(0));
}

// The server's constructor has the whole process ignore SIGPIPE, which would hide a client's fault.
struct FormerSigpipeAction {
  // As the first base of `Implementation`, this saves the action before the constructor of
  // `httplib::Server` changes it. The constructor's body then puts it back.
  FormerSigpipeAction() { sigaction(SIGPIPE, nullptr, &action); }
  struct sigaction action;
};

// Threads inherit the signal mask of their creator, so blocking here before `listen_after_bind`
// covers the pool's workers as well. Their writes to a closed connection then fail with an error,
// while other threads keep the process's own behaviour.
void BlockSigpipeOnThisThread() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace

class LoopbackServer::Implementation : FormerSigpipeAction, httplib::Server {
 public:
  explicit Implementation(const ServerOptions& serverOptions) : options(serverOptions) {
    sigaction(SIGPIPE, &action, nullptr);
    PrepareEnvironment();
    if (options.tls) {
      context_.reset(SSL_CTX_new(TLS_server_method()));
      InstallCertificate(*context_, options.hostNames, options.trusted);
    }
    Start();
  }

  // Workers may be blocked in reads that never time out, so their sockets are shut down to wake
  // them before the join. `stopping_` changes under the same lock, which leaves no gap for a
  // socket that arrives meanwhile: `Admit` turns it away.
  ~Implementation() override {
    stop();
    {
      const std::lock_guard lock(mutex);
      stopping_ = true;
      for (const int socket : sockets_) shutdown(socket, SHUT_RDWR);
    }
    listener_.join();
  }

  const ServerOptions options;
  int port = 0;

  std::mutex mutex;
  std::deque<HttpReply> script;
  LoopbackServer::Handler handler = [](const HttpRequest&) { return HttpReply{404}; };
  std::vector<HttpRequest> requests;

 private:
  void PrepareEnvironment() {
    WriteBytes(folder_.path() / "authority.pem", AuthorityCertificate());
    // Both variables point into the temporary folder, so that OpenSSL's default certificate file
    // and directory stay out of use.
    environment_.emplace_front("SSL_CERT_FILE", folder_.path() / "authority.pem");
    environment_.emplace_front("SSL_CERT_DIR", folder_.path());
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "no_proxy", "HTTPS_PROXY",
                             "ALL_PROXY", "NO_PROXY"}) {
      environment_.emplace_front(name, std::nullopt);
    }
  }

  void Start() {
    const Handler serve = [this](const auto& request, auto& response) { Serve(request, response); };
    Get(".*", serve).Post(".*", serve).Put(".*", serve).Patch(".*", serve).Delete(".*", serve);
    new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    set_tcp_nodelay(true);
    set_socket_options([](socket_t) {});  // The default would share the port with other servers.
    // Binding on the caller's thread makes the port known, and a failure throwable, before the
    // constructor returns. The wait for `is_running` below matters too: `stop` has no effect on a
    // server that is not yet running.
    port = bind_to_any_port(kLoopback);
    if (port < 0) throw std::runtime_error("cannot listen on the loopback address");
    listener_ = std::thread([this] {
      BlockSigpipeOnThisThread();
      listen_after_bind();
    });
    while (!is_running()) std::this_thread::yield();
  }

  bool process_and_close_socket(socket_t socket) override {
    // Zero means no time limit for these options. The library's own limits would otherwise cut off
    // a silent reply or a slow handler.
    const timeval forEver{};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &forEver, sizeof forEver);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &forEver, sizeof forEver);
    Connection connection(socket, context_.get());
    if (Admit(socket) && connection.Accept()) {
      g_connection = &connection;
      bool closed = false;
      // `true` has the connection close after this one request. `LeaveBodiesAlone` runs between
      // the parsing of the head and the reading of the body.
      process_request(connection, true, closed, LeaveBodiesAlone);
      g_connection = nullptr;
      connection.Finish();
    }
    // Erasing and closing share one lock because the system may reuse the number as soon as it is
    // closed. The destructor could otherwise shut down a descriptor that belongs to something
    // else.
    const std::lock_guard lock(mutex);
    sockets_.erase(socket);
    return close(socket) == 0;
  }

  // The socket is registered even when it is refused, so the caller can erase it on either path.
  bool Admit(int socket) {
    const std::lock_guard lock(mutex);
    sockets_.insert(socket);
    return !stopping_;
  }

  void Serve(const httplib::Request& request, httplib::Response& response) {
    // The server has no more use for the body, and a copy of an upload would weigh on benchmarks.
    std::string body = std::move(const_cast<std::string&>(request.body));
    HttpReply reply =
        ReplyTo({request.method, request.target, g_connection->HeaderLines(), std::move(body)});
    if (reply.kind != HttpReply::Kind::kOrdinary) g_connection->Preempt(reply.body);
    // Blocks until the client closes or sends more, or until the destructor shuts the socket down.
    if (char byte; reply.kind == HttpReply::Kind::kSilence) g_connection->read(&byte, 1);

    response.status = reply.status;
    if (!reply.body.empty()) response.set_header("Content-Type", reply.contentType);
    response.headers.insert(reply.headers.begin(), reply.headers.end());
    response.body = std::move(reply.body);
  }

  // The handler runs with the mutex held, which makes its calls take turns. It must therefore not
  // call `AnswerNext`, `OnRequest`, `requests` or `ForgetRequests` on this server, which would
  // wait for the same mutex. Recording comes first, so a client that has its answer finds its
  // request listed.
  HttpReply ReplyTo(const HttpRequest& request) {
    const std::lock_guard lock(mutex);
    if (options.records) requests.push_back(request);
    if (script.empty()) return handler(request);
    HttpReply reply = std::move(script.front());
    script.pop_front();
    return reply;
  }

  // Members are destroyed in reverse order, so `environment_` ends while the folder that its
  // values name still exists.
  TemporaryFolder folder_;
  std::list<ScopedVariable> environment_;
  std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context_{nullptr, SSL_CTX_free};
  std::set<int> sockets_;  // Guarded by `mutex`, like `stopping_`.
  bool stopping_ = false;
  std::thread listener_;
};

std::optional<std::string> HttpRequest::Header(std::string_view name) const {
  for (const std::string_view line : headerLines) {
    // The colon keeps "Content" from matching "Content-Type: text/html". For "Host", the line
    // "host: a" matches, and what follows its first five characters is trimmed to "a".
    if (platform::StartsWithNoCase(line, fmt::format("{}:", name))) {
      return std::string(platform::Trim(line.substr(name.size() + 1)));
    }
  }
  return std::nullopt;
}

LoopbackServer::LoopbackServer(const ServerOptions& options)
    : implementation_(std::make_unique<Implementation>(options)) {}

// Defined here, where `Implementation` is complete, as `std::unique_ptr` needs for deleting it.
LoopbackServer::~LoopbackServer() = default;

int LoopbackServer::port() const { return implementation_->port; }

std::string LoopbackServer::url() const {
  return fmt::format("{}://{}:{}", implementation_->options.tls ? "https" : "http", kLoopback,
                     port());
}

void LoopbackServer::AnswerNext(HttpReply reply) {
  const std::lock_guard lock(implementation_->mutex);
  implementation_->script.push_back(std::move(reply));
}

void LoopbackServer::OnRequest(Handler handler) {
  const std::lock_guard lock(implementation_->mutex);
  implementation_->handler = std::move(handler);
}

std::vector<HttpRequest> LoopbackServer::requests() const {
  const std::lock_guard lock(implementation_->mutex);
  return implementation_->requests;
}

std::vector<std::string> LoopbackServer::requestLines() const {
  std::vector<std::string> lines;
  // `requests` locks and returns a copy, so this loop needs no lock of its own.
  for (const HttpRequest& request : requests()) lines.push_back(request.Line());
  return lines;
}

void LoopbackServer::ForgetRequests() {
  const std::lock_guard lock(implementation_->mutex);
  implementation_->requests.clear();
}

}  // namespace varnix::testkit
