/*
 * Joins clients to one fixed server, whatever host their CONNECT request names. `Listen` accepts
 * on the proxy's own thread and gives each client another, where `Tunnel` reads the request, notes
 * its target, connects to the server and relays bytes until an end closes. Shutting down the
 * listening socket ends both the accept loop and the relays.
 */
#include "testkit/servers/loopback_proxy.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/text.h"

namespace varnix::testkit {
namespace {

// A socket that `attach`, which is `bind` or `connect`, has tied to a port of 127.0.0.1.
int LoopbackSocket(int port, int (*attach)(int, const sockaddr*, socklen_t)) {
  const int made = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int yes = 1;
  setsockopt(made, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  const sockaddr_in address{AF_INET, htons(static_cast<in_port_t>(port)), {htonl(INADDR_LOOPBACK)}};
  if (attach(made, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("cannot use the loopback address");
  }
  return made;
}

// Port 0 has the system choose a free port, which `url` reads back from the socket.
int ListeningSocket() {
  const int listener = LoopbackSocket(0, bind);
  listen(listener, SOMAXCONN);
  return listener;
}

// MSG_NOSIGNAL turns a vanished peer into a false result instead of a SIGPIPE.
bool Send(int socket, std::string_view bytes) {
  return send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

// Single-byte reads stop right behind the blank line, so that bytes meant for the tunnel stay in
// the socket for `Relay`.
std::string ReadHead(int socket) {
  std::string head;
  for (char c; !head.ends_with("\r\n\r\n") && recv(socket, &c, 1, 0) == 1;) head += c;
  return head;
}

bool Forward(int from, int to) {
  char block[65536];
  const ssize_t count = recv(from, block, sizeof block, 0);
  return count > 0 && Send(to, {block, static_cast<std::size_t>(count)});
}

// Until either side closes, or `listener` is shut down.
void Relay(int client, int server, int listener) {
  // The listener asks for no events, but `poll` reports a hang-up regardless.
  pollfd ends[] = {{client, POLLIN}, {server, POLLIN}, {listener, 0}};
  while (poll(ends, std::size(ends), -1) > 0 && ends[2].revents == 0) {
    if (ends[0].revents != 0 && !Forward(client, server)) return;
    if (ends[1].revents != 0 && !Forward(server, client)) return;
  }
}

}  // namespace

// `listener_` must be set before `variable_`, whose initializer calls `url`.
LoopbackProxy::LoopbackProxy(const LoopbackServer& server)
    : serverPort_(server.port()), listener_(ListeningSocket()) {}

LoopbackProxy::~LoopbackProxy() {
  shutdown(listener_, SHUT_RDWR);
  // Tunnels still poll the listener, so it is closed only after the join.
  thread_.join();
  close(listener_);
}

std::string LoopbackProxy::url() const {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
  return fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
}

std::vector<std::string> LoopbackProxy::tunnels() const {
  const std::lock_guard lock(mutex_);
  return tunnels_;
}

void LoopbackProxy::Listen() {
  // Leaving the function joins these threads, so `Listen` outlasts its tunnels.
  std::vector<std::jthread> threads;
  for (int client; (client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) != -1;) {
    threads.emplace_back([this, client] {
      Tunnel(client);
      close(client);
    });
  }
}

void LoopbackProxy::Tunnel(int client) {
  const std::string head = ReadHead(client);
  if (!head.starts_with("CONNECT ")) return;
  {
    const std::lock_guard lock(mutex_);
    // "CONNECT support.test:443 HTTP/1.1" yields "support.test:443".
    tunnels_.emplace_back(platform::Split(head, ' ')[1]);
  }
  const int server = LoopbackSocket(serverPort_, connect);
  if (Send(client, "HTTP/1.1 200 Connection established\r\n\r\n")) Relay(client, server, listener_);
  close(server);
}

}  // namespace varnix::testkit
