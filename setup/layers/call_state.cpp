#include "setup/layers/call_state.h"

#include <new>

#include "frame/basic_state.h"
#include "platform/files/file.h"
#include "platform/text.h"
#include "varnix/setup_record.h"

namespace varnix::setup {
namespace {

constexpr std::size_t kLongestLogLine = 299;

bool Transfer(std::span<char> image, bool write) {
  return lSeekReadOrWrite(0, image.data(), static_cast<int>(image.size()), g_call.setupFile,
                          write ? 1 : 0, FILE_BEGIN) == 1;
}

}  // namespace

CallState g_call;

bool LoadMasterDictionary(HANDLE masterFile) try {
  auto dictionary = Dictionary::Read(masterFile);
  if (!dictionary) return FailWith("main", "Error reading from master file.");
  std::string defaults(dictionary->defaults().begin(), dictionary->defaults().end());
  g_call.tables = MasterTables{std::move(*dictionary), std::move(defaults)};
  return true;
} catch (const std::bad_alloc&) {
  return FailWith("main", "Attempting malloc of a global variable");
}

void FreeMasterTables() noexcept { g_call.tables.reset(); }

void PutInLayeredImage(std::int32_t offset, std::string_view bytes, std::size_t width) {
  const std::span<char> image = g_call.tables->layered;
  if (offset + width <= image.size()) platform::FillField(image.subspan(offset, width), bytes);
}

bool ReadSetup(std::string_view context, std::span<char> image) {
  return Transfer(image, false) || FailWith(context, "Error reading open setup file.");
}

bool WriteSetup(std::string_view context, std::span<char> image) {
  return Transfer(image, true) || FailWith(context, "Error writing open setup file.");
}

std::optional<std::size_t> ReadSetupCopy(std::string_view context) {
  const auto fileSize = platform::FileView(g_call.setupFile).Size();
  if (!fileSize) {
    LogIniBridge(context, "Attempting GetFileSize(SetupHandle)");
    return std::nullopt;
  }
  std::string& copy = g_call.tables->setupCopy = g_call.tables->layered;
  const std::size_t size = std::min<std::uint64_t>(*fileSize, copy.size());
  if (!ReadSetup(context, std::span(copy).first(size))) return std::nullopt;
  return size;
}

platform::Result<platform::LockFile> TakeTurnAtLayers(std::string_view dataPath, int module) {
  return platform::LockFile::AcquireFor(frame::ModuleFile("_LAYERS", dataPath, module));
}

void LogIniBridge(std::string_view context, std::string_view text) {
  LogError(fmt::format("qrvini {} {}", context, text).substr(0, kLongestLogLine).c_str());
}

}  // namespace varnix::setup
