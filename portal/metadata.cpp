/*
 * Writes a metadata record to a file as JSON in single bytes. Both overloads differ only in the
 * record they turn into text; from there WriteMetadata converts the bytes and replaces the file.
 */
#include "portal/forms/metadata.h"

#include <fmt/format.h>

#include "frame/boundary.h"
#include "platform/code_page.h"
#include "portal/local_files.h"

namespace varnix::portal {
namespace {

// The file is Latin-1. What lies beyond can only be inside a JSON string, where it can be escaped.
std::string ToSingleBytes(std::string_view json) {
  std::string bytes;
  for (const int unit : platform::WideToUtf16(platform::Utf8ToWide(json))) {
    bytes +=
        unit <= 0xFF ? std::string(1, static_cast<char>(unit)) : fmt::format("\\u{:04X}", unit);
  }
  return bytes;
}

bool WriteMetadata(std::string_view path, const std::optional<std::string>& json) {
  if (!json) return false;
  auto file = BeginOverwriting(path);
  // The order matters: a failed write ends the chain before Commit.
  return file && file->draft().Write(ToSingleBytes(*json)) && file->Commit();
}

}  // namespace
}  // namespace varnix::portal

using namespace varnix::portal;
using varnix::frame::Guarded;

bool CreateMetainfoData(const std::string& path, const ExportMetadata& metadata) {
  return Guarded(false, [&] { return WriteMetadata(path, MetadataText(metadata)); });
}

bool CreateMetainfoData(const std::string& path, const FilingMetadata& metadata) {
  return Guarded(false, [&] { return WriteMetadata(path, MetadataText(metadata)); });
}
