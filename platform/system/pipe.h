#pragma once

#include <chrono>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/file.h"

namespace varnix::platform {

VARNIX_API std::string ComputerName();

/// The client's end of a named pipe of this computer. "\\<computer>\pipe\<name>" is the Unix socket
/// <name> in $XDG_RUNTIME_DIR/varnix-pipes, or without that variable in /tmp/varnix-pipes-<uid>.
class VARNIX_API Pipe {
 public:
  /// Fails at once with `kFileNotFound` when nobody serves the pipe, and with `kAccessDenied` when
  /// another user could have; with `kTimedOut` when the server stays busy.
  static Result<Pipe> Connect(std::string_view name, std::chrono::milliseconds patience);

  /// Says how many of `bytes` went.
  Result<std::size_t> WriteSome(std::string_view bytes) const;

  /// Returns as soon as anything has arrived, or with 0 when the time is up. Once the server has
  /// closed its end, fails with `kBrokenPipe`.
  Result<std::size_t> ReadSome(std::span<char> buffer, std::chrono::milliseconds patience) const;

 private:
  explicit Pipe(File socket) : socket_(std::move(socket)) {}
  int descriptor() const { return static_cast<int>(socket_.handle()); }

  File socket_;
};

}  // namespace varnix::platform
