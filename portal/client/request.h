#pragma once

// The frame of every request to the portal's services. A request function says only what is its
// own: method, path, query, body, the statuses of success, and the reader of the reply.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "portal/client/body.h"
#include "portal/client/transport.h"

namespace varnix::portal {

inline constexpr std::string_view g_apiPathPrefix = "/api/lomet/services";

/// A piece of a path or a value in a query: a text, or a number in decimal.
struct Term {
  Term(const char* value) : text(value) {}
  Term(std::string_view value) : text(value) {}
  Term(std::string value) : text(std::move(value)) {}
  Term(std::int64_t value) : text(std::to_string(value)) {}

  std::string text;
};

/// The pieces below the prefix. They are joined by single slashes and sent unencoded, so one that
/// could lead elsewhere, or does not belong in a path, fails the request with nothing sent.
using Path = std::vector<Term>;

struct Parameter {
  std::string_view name;
  Term value;
};

struct Request {
  Method method = Method::kGet;
  Path path;
  std::vector<Parameter> query = {};
  Body body = Content{};
  std::vector<int> success = {200};
};

/// The status alone decides whether a request succeeded, which is what true means here.
struct Reply {
  bool succeeded = false;
  int status = 0;
  std::string json;  ///< Empty unless the portal sent JSON, whatever the status.

  explicit operator bool() const { return succeeded; }

  /// What `reader` makes of a successful reply; none for any other.
  template <class Reader>
  auto Read(Reader reader) const {
    return succeeded ? std::optional(reader(json)) : std::nullopt;
  }
};

/// The value of the Authorization header for a long token.
inline std::string Authorization(std::string_view longToken) {
  return std::string("GVNHgmcKeldi ").append(longToken);
}

Reply Send(const OrbelConnection& portal, const Request& request);

/// A GET of what need not exist: 404 is a success without any JSON.
Reply GetIfAny(const OrbelConnection& portal, const Path& path);

/// Fetches `path` into a file beside `localPath`, which takes its place once the portal has
/// answered 200 and all has arrived. Nothing is sent unless that file can be written.
bool Download(const OrbelConnection& portal, const Path& path, std::string_view localPath);

}  // namespace varnix::portal
