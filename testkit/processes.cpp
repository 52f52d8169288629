#include "testkit/processes.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <tuple>

namespace varnix::testkit {
namespace {

// Never returns into the parent's code, whose destructors would remove the installation.
[[noreturn]] void RunChild(const int (&gate)[2], const std::function<int()>& work) noexcept {
  char nothing = 0;
  close(gate[1]);
  std::ignore = read(gate[0], &nothing, 1);
  _exit(work());
}

int ExitCodeOf(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child) throw std::runtime_error("lost a child process");
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int RunInProcess(const std::function<int()>& work) {
  return RunInProcesses(1, [&](int) { return work(); }).front();
}

std::vector<int> RunInProcesses(int count, const std::function<int(int)>& work) {
  int gate[2];  // The children wait at this pipe until it is closed.
  if (pipe(gate) != 0) throw std::runtime_error("cannot create a pipe");
  std::fflush(nullptr);

  std::vector<pid_t> children;
  for (int index = 0; index < count; ++index) {
    const pid_t child = fork();
    if (child == -1) throw std::runtime_error("cannot fork");
    if (child == 0) RunChild(gate, [&] { return work(index); });
    children.push_back(child);
  }
  close(gate[0]);
  close(gate[1]);

  std::vector<int> codes;
  for (const pid_t child : children) codes.push_back(ExitCodeOf(child));
  return codes;
}

}  // namespace varnix::testkit
