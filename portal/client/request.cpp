#include "portal/client/request.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/code_page.h"
#include "platform/text.h"
#include "portal/local_files.h"

namespace varnix::portal {
namespace {

// What may stand unencoded, besides letters and digits.
constexpr std::string_view kPathMarks = "-._~!$&'()*+,;=:@/";
constexpr std::string_view kValueMarks = "-._~!$'()*,:@/?";

bool IsPlain(char c, std::string_view marks) {
  return platform::IsLetter(c) || platform::IsDigit(c) || platform::Contains(marks, c);
}

// The path as the server will understand it; none for a text that is no path.
std::optional<std::string> DecodePath(std::string_view path) {
  std::string decoded;
  for (std::size_t i = 0; i < path.size(); ++i) {
    auto byte = static_cast<unsigned char>(path[i]);
    if (path[i] == '%' && i + 2 < path.size()) {
      const char* digits = path.data() + i + 1;
      if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) return std::nullopt;
      i += 2;
    } else if (!IsPlain(path[i], kPathMarks)) {
      return std::nullopt;
    }
    decoded += static_cast<char>(byte);
  }
  return decoded;
}

std::string EncodeValue(std::string_view value) {
  std::string encoded;
  for (const char c : value) {
    encoded += IsPlain(c, kValueMarks) ? std::string(1, c)
                                       : fmt::format("%{:02X}", static_cast<unsigned char>(c));
  }
  return encoded;
}

void AppendPiece(std::string& path, std::string_view piece) {
  if (piece.starts_with('/')) piece.remove_prefix(1);
  if (!piece.empty() && !path.ends_with('/')) path += '/';
  path += piece;
}

std::optional<std::string> TargetOf(const Path& path, const std::vector<Parameter>& query = {}) {
  std::string target(g_apiPathPrefix);
  for (const Term& piece : path) AppendPiece(target, piece.text);
  const auto decoded = DecodePath(target);
  // A server that normalises the path would take "." or ".." to another collection than the one
  // named.
  if (!decoded || HasSegment(*decoded, ".") || HasSegment(*decoded, "..")) return std::nullopt;

  char separator = '?';
  for (const auto& [name, value] : query) {
    if (!platform::IsUtf8(value.text)) return std::nullopt;
    target += fmt::format("{}{}={}", std::exchange(separator, '&'), name, EncodeValue(value.text));
  }
  return target;
}

}  // namespace

Reply Send(const OrbelConnection& portal, const Request& request) {
  const auto target = TargetOf(request.path, request.query);
  if (!target || !request.body) return {};
  Response response = Transmit(portal, {request.method, *target, Authorization(portal.longToken),
                                        request.body->type, request.body->bytes});
  const bool succeeded = std::ranges::count(request.success, response.status) != 0;
  return {succeeded, response.status, std::move(response.json)};
}

Reply GetIfAny(const OrbelConnection& portal, const Path& path) {
  Reply reply = Send(portal, {.path = path, .success = {200, 404}});
  if (reply.status == 404) reply.json.clear();
  return reply;
}

bool Download(const OrbelConnection& portal, const Path& path, std::string_view localPath) {
  const auto target = TargetOf(path);
  const auto ansiPath = AnsiPathOf(localPath);
  if (!target || !ansiPath) return false;
  auto file = BeginOverwriting(*ansiPath);
  if (!file) return false;
  const Response response = Transmit(
      portal, {Method::kGet, *target, Authorization(portal.longToken), {}, {}, &file->draft()});
  return response.status == 200 && response.error.empty() && file->Commit();
}

}  // namespace varnix::portal
