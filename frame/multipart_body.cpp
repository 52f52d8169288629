#include "frame/multipart_body.h"

#include <fmt/format.h>

#include "platform/files/file.h"
#include "platform/memory.h"
#include "platform/text.h"

namespace varnix::frame {
namespace {

constexpr std::string_view kBoundary =
    kMultipartContentType.substr(kMultipartContentType.find('=') + 1);

// As browsers write it, so that a name can neither leave its quotes nor begin a header of its own.
std::string Quoted(std::string_view name) {
  using platform::ReplaceAll;
  return '"' + ReplaceAll(ReplaceAll(ReplaceAll(name, "\"", "%22"), "\r", "%0D"), "\n", "%0A") +
         '"';
}

std::string HeadOf(const FilePart& part) {
  return fmt::format(
      "--{}\r\nContent-Disposition: form-data; name={}; filename={}\r\nContent-Type: {}\r\n\r\n",
      kBoundary, Quoted(part.name), Quoted(part.fileName), part.contentType);
}

}  // namespace

platform::Result<std::string> MultipartFileBody(std::string_view path, const FilePart& part) {
  const auto file = platform::File::Open(path, platform::Access::kRead);
  if (!file) return file.error();
  const auto size = file->Size();
  if (!size) return size.error();

  std::string body = HeadOf(part);
  const std::size_t start = body.size();
  const std::string tail = fmt::format("\r\n--{}--\r\n", kBoundary);
  body.reserve(start + *size + tail.size());
  platform::PrepareToFill({body.data(), body.capacity()});
  body.resize(start + *size);
  if (const auto read = file->ReadExactlyAt(0, std::span(body).subspan(start)); !read) {
    return read.error();
  }

  // The head ends with a line end, so the file's very first bytes can make a delimiter too.
  if (body.find(fmt::format("\n--{}", kBoundary), start - 1) != std::string::npos) {
    return platform::Error::kInvalidParameter;
  }
  body += tail;
  return body;
}

}  // namespace varnix::frame
