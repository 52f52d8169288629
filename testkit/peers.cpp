#include "testkit/peers.h"

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/text.h"
#include "testkit/peers/journal.h"

namespace varnix::testkit {
namespace {

int Listen(const fs::path& path) {
  fs::create_directories(path.parent_path());
  fs::permissions(path.parent_path(), fs::perms::owner_all);
  fs::remove(path);  // An earlier server may have left it.
  sockaddr_un address{.sun_family = AF_UNIX};
  platform::SetFieldText(address.sun_path, path.native());
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, SOMAXCONN) != 0) {
    throw std::runtime_error("cannot listen at " + path.string());
  }
  return listener;
}

}  // namespace

fs::path PeerPath(std::string_view name) { return fs::path(TESTKIT_PEERS) / name; }

void InstallPeer(std::string_view name, const fs::path& place) {
  fs::create_directories(place.parent_path());
  fs::create_symlink(PeerPath(name), place);
}

bool Eventually(const std::function<bool()>& holds) {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + 30s;
  while (!holds()) {
    if (steady_clock::now() > deadline) return false;
    usleep(1000);  // Not a sleep that `SkippedSleeps` would count.
  }
  return true;
}

std::vector<std::string> AwaitJournal(std::string_view peer, std::size_t count) {
  Eventually([&] { return Journal(peer).size() >= count; });
  return Journal(peer);
}

// The pipe is there before the program is, so nobody has to wait for it to be ready.
SdkHost::SdkHost(const Installation& installation)
    : socketPath_(installation.root() / "User/varnix-pipes" / std::to_string(kPipeNumber)) {
  const fs::path program = PeerPath("sdk_host");
  const int listener = Listen(socketPath_);
  process_ = fork();
  if (process_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(listener, STDIN_FILENO);
    execl(program.c_str(), program.c_str(), nullptr);
    _exit(127);
  }
  close(listener);
  if (process_ == -1) throw std::runtime_error("cannot fork");
}

SdkHost::~SdkHost() {
  kill(process_, SIGKILL);
  waitpid(process_, nullptr, 0);
}

}  // namespace varnix::testkit
