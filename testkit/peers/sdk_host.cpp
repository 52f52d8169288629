// An SDK host, which serves the listening socket that is its standard input. It grants every
// request with `argInt1` + 1 and notes its bytes in hexadecimal, unless `argText` asks for a
// mishap.

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "platform/bytes.h"
#include "platform/text.h"
#include "testkit/peers/journal.h"

namespace varnix::testkit {
namespace {

using platform::Store;

void Send(int client, std::string_view bytes) {
  send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void AwaitReading(int client) {
  for (int unread = 1; ioctl(client, SIOCOUTQ, &unread) == 0 && unread > 0;) {
    std::this_thread::yield();
  }
}

void AwaitHangUp(int client) {
  char nothing = 0;
  recv(client, &nothing, 1, 0);
}

std::string ReplyTo(std::string_view request, std::string_view wish) {
  std::string reply(540, '\0');
  Store(reply, 0, 1);
  Store(reply, 4, wish == "inactive" ? 0 : 1);
  Store(reply, 8, wish.ends_with("code 5") ? 5 : 0);
  Store(reply, 12, platform::Load<std::int32_t>(request, 8));
  Store(reply, 16, platform::Load<std::int32_t>(request, 144) + 1);
  const std::string text = wish == "unterminated" ? std::string(520, 'x') : "Granted";
  return reply.replace(20, text.size(), text);
}

void Serve(int client) {
  std::string request(2580, '\0');
  if (recv(client, request.data(), request.size(), MSG_WAITALL) != std::ssize(request)) return;
  const std::string_view wish = platform::TextOf(&request[148], 128);
  if (wish != "unrecorded") Record("sdk", Hex(request));

  const std::string reply = ReplyTo(request, wish);
  if (wish == "silent") return AwaitHangUp(client);
  if (wish == "cut short") return Send(client, reply.substr(0, 100));
  if (!wish.starts_with("in pieces")) return Send(client, reply);
  Send(client, reply.substr(0, 100));
  AwaitReading(client);
  Send(client, reply.substr(100));
}

}  // namespace
}  // namespace varnix::testkit

int main() {
  for (int client = 0; (client = accept(STDIN_FILENO, nullptr, nullptr)) != -1; close(client)) {
    varnix::testkit::Serve(client);
  }
}
