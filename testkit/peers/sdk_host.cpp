// An SDK host, which serves the listening socket that is its standard input. It grants every
// request with `argInt1` + 1 and notes its bytes in hexadecimal, unless `argText` asks for a
// mishap.

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "platform/bytes.h"
#include "platform/text.h"
#include "testkit/peers/journal.h"

namespace varnix::testkit {
namespace {

using platform::Store;

void Send(int client, std::string_view bytes) {
  send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

// Sends bytes as a message of their own: the read that takes them takes nothing after them, however
// soon more follow. On a stream socket, data that brings a descriptor along ends the read that
// takes it. The library's read has no room for the descriptor, so the system closes it.
void SendAlone(int client, std::string_view bytes) {
  iovec data = {.iov_base = const_cast<char*>(bytes.data()), .iov_len = bytes.size()};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message = {
      .msg_iov = &data, .msg_iovlen = 1, .msg_control = control, .msg_controllen = sizeof control};
  cmsghdr* carried = CMSG_FIRSTHDR(&message);
  carried->cmsg_len = CMSG_LEN(sizeof(int));
  carried->cmsg_level = SOL_SOCKET;
  carried->cmsg_type = SCM_RIGHTS;
  const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
  std::memcpy(CMSG_DATA(carried), &nothing, sizeof nothing);
  sendmsg(client, &message, MSG_NOSIGNAL);
  close(nothing);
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
  SendAlone(client, reply.substr(0, 100));
  Send(client, reply.substr(100));
}

}  // namespace
}  // namespace varnix::testkit

int main() {
  for (int client = 0; (client = accept(STDIN_FILENO, nullptr, nullptr)) != -1; close(client)) {
    varnix::testkit::Serve(client);
  }
}
