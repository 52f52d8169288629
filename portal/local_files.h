#pragma once

// The files that are sent to the portal or written for it.

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_replacement.h"
#include "portal/client/body.h"

namespace varnix::portal {

/// A UTF-8 path as the platform layer takes it. None when it cannot be spelled so: any substitute
/// would name another file.
std::optional<std::string> AnsiPathOf(std::string_view utf8);

/// Whether `segment` stands whole between any of the slashes of `path`, of either kind.
bool HasSegment(std::string_view path, std::string_view segment);

/// Begins to replace a file, unless somebody has it open and forbids writing.
platform::Result<platform::FileReplacement> BeginOverwriting(std::string_view ansiPath);

/// The form that uploads the file at a UTF-8 path.
Body FileBody(std::string_view path, std::string_view fileName, std::string_view contentType);
Body PdfBody(std::string_view path, std::wstring_view fileName);

}  // namespace varnix::portal
