#pragma once

// Files and stored bytes, made and read without the library's help. Failures throw.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varnix::testkit {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path);

/// Creates the folders on the way.
void WriteBytes(const fs::path& path, std::string_view bytes);

/// The names in a folder, sorted.
std::vector<std::string> NamesIn(const fs::path& folder);

/// Little-endian integers.
std::string Le16(std::int64_t value);
std::string Le32(std::int64_t value);

/// `text`, filled to `width` with NULs.
std::string Padded(std::string_view text, std::size_t width);

/// A new, empty folder that is removed with all that it holds.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace varnix::testkit
