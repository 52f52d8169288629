#pragma once

// What one call of the bridge shares with the layers that it drives. Their exported operations take
// nothing but a mode, so this belongs to the process, and calls must not overlap.

#include <optional>
#include <string>

#include "frame/error_log.h"
#include "platform/bytes.h"
#include "platform/files/lock_file.h"
#include "setup/layers/dictionary.h"

namespace varnix::setup {

struct MasterTables {
  Dictionary dictionary;
  std::string layered;    ///< The defaults, with layers laid over them.
  std::string setupCopy;  ///< The setup record as the file holds it.
};

struct CallState {
  HANDLE setupFile = INVALID_HANDLE_VALUE;
  int module = 0;
  int programYear = 0;
  int tagYear = 0;  ///< Of the last tag line read. Both years outlast the call.
  std::string sectionTag;
  std::optional<MasterTables> tables;  ///< Only during the call.
};

extern CallState g_call;

bool LoadMasterDictionary(HANDLE masterFile);
void FreeMasterTables() noexcept;

/// Sets a field that no keyword names, unless the image is too small to have it.
void PutInLayeredImage(std::int32_t offset, std::string_view bytes, std::size_t width);

template <platform::Storable T>
void PutInLayeredImage(std::int32_t offset, T value) {
  PutInLayeredImage(offset, platform::BytesOf(value), sizeof value);
}

/// Move an image between memory and the start of the setup file, and log a failure.
bool ReadSetup(std::string_view context, std::span<char> image);
bool WriteSetup(std::string_view context, std::span<char> image);

/// Fills the setup copy, and says how much of it the file holds. The rest is that of the layered
/// image, so it never counts as a difference.
std::optional<std::size_t> ReadSetupCopy(std::string_view context);

/// The turn at a module's company, workgroup and user layers.
platform::Result<platform::LockFile> TakeTurnAtLayers(std::string_view dataPath, int module);

void LogIniBridge(std::string_view context, std::string_view text);

/// Logs, and returns false.
inline bool FailWith(std::string_view context, std::string_view text) {
  LogIniBridge(context, text);
  return false;
}

/// Lays the file at `path` over an image, as the bridge's `mode` asks.
bool ReadWriteIni(const std::string& path, int mode);

/// Replaces the file at `path` with the differences between the setup record and the layered image.
bool CreateIni(const std::string& path);

}  // namespace varnix::setup
