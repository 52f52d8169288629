#include "platform/system/pipe.h"

#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <climits>

#include "platform/environment.h"
#include "platform/files/path.h"
#include "platform/posix.h"

namespace varnix::platform {
namespace {

std::string PipeFolder() {
  const auto runtime = EnvironmentValue("XDG_RUNTIME_DIR");
  return runtime ? *runtime + "/varnix-pipes" : fmt::format("/tmp/varnix-pipes-{}", geteuid());
}

// Whoever can enter the folder can pose as the server.
Status CheckPrivate(const std::string& folder) {
  struct stat status{};
  if (lstat(folder.c_str(), &status) != 0) return LastError();
  const bool own = S_ISDIR(status.st_mode) && status.st_uid == geteuid();
  return own && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0 ? Error::kNone : Error::kAccessDenied;
}

Error LastSocketError() {
  if (errno == ECONNREFUSED) return Error::kFileNotFound;  // A socket that outlived its server.
  if (errno == ECONNRESET) return Error::kBrokenPipe;
  return errno == EAGAIN ? Error::kTimedOut : LastError();
}

}  // namespace

std::string ComputerName() {
  char name[HOST_NAME_MAX + 1] = {};
  return gethostname(name, sizeof name) == 0 ? name : ".";
}

Result<Pipe> Pipe::Connect(std::string_view name, std::chrono::milliseconds patience) {
  if (!IsUncPath(name)) return Error::kInvalidName;
  const std::string folder = PipeFolder();
  if (const Status status = CheckPrivate(folder); !status) return status.error();
  const std::string path = fmt::format("{}/{}", folder, FileNameOf(name));
  sockaddr_un address{.sun_family = AF_UNIX};
  if (path.size() >= sizeof address.sun_path) return Error::kNameTooLong;
  SetFieldText(address.sun_path, path);

  Pipe pipe(File(HANDLE{socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)}));
  if (pipe.descriptor() == -1) return LastError();
  // The limit on sending also holds for the wait for a busy server.
  const timeval limit = {patience.count() / 1000, patience.count() % 1000 * 1000};
  const auto connectToServer = [&] {
    return connect(pipe.descriptor(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  };
  if (setsockopt(pipe.descriptor(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) != 0 ||
      Uninterrupted(connectToServer) != 0) {
    return LastSocketError();
  }
  return pipe;
}

Result<std::size_t> Pipe::WriteSome(std::string_view bytes) const {
  const ssize_t count =
      Uninterrupted([&] { return send(descriptor(), bytes.data(), bytes.size(), MSG_NOSIGNAL); });
  if (count == -1) return LastSocketError();
  return static_cast<std::size_t>(count);
}

Result<std::size_t> Pipe::ReadSome(std::span<char> buffer,
                                   std::chrono::milliseconds patience) const {
  pollfd watched = {.fd = descriptor(), .events = POLLIN};
  const int timeout = static_cast<int>(std::clamp<std::int64_t>(patience.count(), 0, INT_MAX));
  const int ready = Uninterrupted([&] { return poll(&watched, 1, timeout); });
  if (ready == -1) return LastError();
  if (ready == 0) return 0;

  const ssize_t count = recv(descriptor(), buffer.data(), buffer.size(), MSG_DONTWAIT);
  if (count <= 0) return count == 0 ? Error::kBrokenPipe : LastSocketError();
  return static_cast<std::size_t>(count);
}

}  // namespace varnix::platform
