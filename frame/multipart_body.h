#pragma once

#include <string>
#include <string_view>

#include "platform/status.h"

namespace varnix::frame {

/// The Content-Type of a request that carries a `MultipartFileBody`.
inline constexpr std::string_view kMultipartContentType =
    "multipart/form-data; boundary=AaBbCcDdEeFfBoundaryAaBbCcDdEeFf";

/// How a form presents its one file.
struct FilePart {
  std::string_view name, fileName, contentType;
};

/// A multipart/form-data body that carries the file at `path`, which is read straight into its
/// place. Fails with the file's error, or with `kInvalidParameter` when the file holds the
/// delimiter line, where the server would cut it.
platform::Result<std::string> MultipartFileBody(std::string_view path, const FilePart& part);

}  // namespace varnix::frame
