#pragma once

// The session with the portal, and the frame of every export that needs one.

#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "frame/boundary.h"
#include "portal/client/connection.h"

namespace varnix::portal {

/// A text that the host's thread and the event log's share. It is only ever copied in or out.
class Token {
 public:
  std::string Get() const;
  void Set(std::string text);

 private:
  std::string text_;
};

extern Token g_longToken;
extern Token g_jwt;

/// Exchanges `jwt` for a long token and stores what it got, even nothing. True for a usable one.
bool CreateSession(const OrbelConnection& portal, std::string_view jwt);

/// Puts a valid long token into `portal`, having the host sign the user in if need be.
bool EnsureSession(OrbelConnection& portal);

/// What `work` returns for the stored connection; `failure` without a session, or when it throws.
template <class Work>
auto WithSession(std::invoke_result_t<Work, const OrbelConnection&> failure, Work work,
                 std::source_location where = std::source_location::current()) noexcept {
  const auto connectAndWork = [&] {
    auto portal = LoadOrbelConnection();
    return portal && EnsureSession(*portal) ? work(*portal) : failure;
  };
  return frame::Guarded(failure, connectAndWork, where);
}

/// The same for an export with a flag. `work` returns an optional: none sets `failed`, and gives
/// the host an empty result.
template <class Work>
auto FetchWithSession(bool& failed, Work work,
                      std::source_location where = std::source_location::current()) noexcept {
  failed = true;
  auto result = WithSession(std::nullopt, work, where);
  failed = !result;
  return std::move(result).value_or(typename decltype(result)::value_type{});
}

}  // namespace varnix::portal
