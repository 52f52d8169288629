/*
 * Prepares local files for the portal: converts their UTF-8 paths for the platform layer, opens
 * replacements and wraps file contents in multipart forms. A path that does not convert gives an
 * empty body before any file is read.
 */
#include "portal/local_files.h"

#include "frame/multipart_body.h"
#include "platform/code_page.h"
#include "platform/text.h"

namespace varnix::portal {

std::optional<std::string> AnsiPathOf(std::string_view utf8) {
  std::string ansi = platform::Utf8ToAnsi(utf8);
  // A character outside the code page comes back changed from the round trip, which exposes the
  // substitute.
  if (platform::AnsiToUtf8(ansi) != utf8) return std::nullopt;
  return ansi;
}

bool HasSegment(std::string_view path, std::string_view segment) {
  // The added slashes let the first and last segments match: C:\Data\Tax becomes /C:/Data/Tax/,
  // which holds /Tax/ but not /Ta/.
  return platform::Contains('/' + platform::ReplaceAll(path, "\\", "/") + '/',
                            '/' + std::string(segment) + '/');
}

platform::Result<platform::FileReplacement> BeginOverwriting(std::string_view ansiPath) {
  const platform::Error error =
      platform::File::Open(ansiPath, platform::Access::kReadWrite).error();
  // Other errors, such as that of a file that does not exist yet, are left to Begin.
  if (error == platform::Error::kSharingViolation) return error;
  return platform::FileReplacement::Begin(ansiPath);
}

Body FileBody(std::string_view path, std::string_view fileName, std::string_view contentType) {
  const auto ansiPath = AnsiPathOf(path);
  if (!ansiPath) return std::nullopt;
  auto form = frame::MultipartFileBody(*ansiPath, {"file[]", fileName, contentType});
  if (!form) return std::nullopt;
  return Content{frame::kMultipartContentType, std::move(*form)};
}

Body PdfBody(std::string_view path, std::wstring_view fileName) {
  return FileBody(path, platform::WideToUtf8(fileName), "application/pdf");
}

}  // namespace varnix::portal
