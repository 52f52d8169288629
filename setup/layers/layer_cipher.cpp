#include "frame/boundary.h"
#include "platform/bytes.h"
#include "platform/files/file_replacement.h"
#include "platform/files/file_system.h"
#include "platform/text.h"
#include "setup/layers/layer_text.h"
#include "setup/security/xor_crypt.h"
#include "varnix/ini_layers.h"
#include "varnix/ini_module.h"
#include "varnix/startup.h"
#include "varnix/versions.h"

namespace varnix::setup {
namespace {

using Module = CVXINIModule;

struct EncryptedHeader {
  std::int32_t length = sizeof(EncryptedHeader);
  std::int32_t programVersion = 0;
  std::int32_t layerType = 0;
  std::int32_t reserved = 0;
};
static_assert(sizeof(EncryptedHeader) == 16);

std::nullopt_t Refuse(const char* reason) {
  Module::Log("%s", reason);
  return std::nullopt;
}

// The cipher cannot tell a wrong key, but what that yields is neither a tag line nor text.
bool LooksLikeLayer(std::string_view text) {
  constexpr char kEndOfFileMark = '\x1A';
  return text.starts_with(kTagLineStart) || std::ranges::all_of(text, [](char c) {
           return static_cast<unsigned char>(c) >= ' ' || c == kEndOfFileMark ||
                  platform::Contains(platform::kWhiteSpace, c);
         });
}

std::optional<std::string> ReadSource(const std::string& path) {
  using namespace platform;
  const auto file = File::Open(path, Access::kRead, Creation::kOpenExisting, Sharing::kReadOnly);
  if (IsMissing(file.error())) return std::nullopt;
  auto bytes = file ? file->ReadAll() : file.error();
  if (!bytes) {
    Module::Log("Unable to open INI file for reading (errno = %d)",
                static_cast<int>(bytes.error()));
    return std::nullopt;
  }
  if (bytes->empty()) return Refuse("Empty INI file");
  return std::move(*bytes);
}

std::optional<std::string> Deciphered(std::string_view stored, int layerType,
                                      const XorCrypt& cipher) {
  EncryptedHeader header{.length = 0};
  platform::FillField(platform::WritableBytesOf(header), stored);
  if (header.length != sizeof header || stored.size() < sizeof header) {
    Module::Log("INI file is corrupted (%d)", header.length);
    return std::nullopt;
  }
  if (header.layerType != layerType) {
    Module::Log("INI file header of incompatible type (%d <> %d)", header.layerType, layerType);
    return std::nullopt;
  }
  std::string text(stored.substr(sizeof header));
  cipher.Apply(text);
  if (!LooksLikeLayer(text)) return Refuse("INI file does not decipher to text");
  return text;
}

std::optional<std::string> Enciphered(std::string text, int layerType, const XorCrypt& cipher) {
  // It could never be deciphered again.
  if (!LooksLikeLayer(text)) return Refuse("INI file is not text");
  const int year = GetProgramYear(g_nCurrentYear, g_nTxMode);
  const EncryptedHeader header{.programVersion = GetVXVersion(g_nTxMode, year, nullptr, false),
                               .layerType = layerType};
  cipher.Apply(text);
  return text.insert(0, platform::BytesOf(header));
}

bool WriteTarget(const std::string& path, std::string_view bytes) {
  const auto status = platform::WriteFile(path, bytes);
  if (!status) {
    Module::Log("Unable to open INI file for writing (errno = %d)",
                static_cast<int>(status.error()));
  }
  return status.ok();
}

}  // namespace
}  // namespace varnix::setup

using namespace varnix::setup;

bool CVXINIFile::DoEncrypt(int kind) {
  Module::LogDbg("CVXINIFile::DoEncrypt(%d)", kind);
  const bool encipher = kind == kEncipher;
  if (encipher && !IsAuthorized(kMayEncipher)) {
    Module::LogDbg("Unauthorized");
    return false;
  }
  if (!encipher && kind != kDecipher) return false;

  return varnix::frame::Guarded(false, [&] {
    const std::string clear = GetClearFullPath();
    const std::string encrypted = GetEncryptedFullPath();
    const auto source = ReadSource(encipher ? clear : encrypted);
    if (!source) return false;

    std::string initString;
    if (Module::GetInitString(initString) != 0) {
      Module::LogDbg("Failed to obtain INI module init string");
      return false;
    }
    const XorCrypt cipher(initString, kTextKeySize);
    const auto target =
        encipher ? Enciphered(*source, GetType(), cipher) : Deciphered(*source, GetType(), cipher);
    return target && WriteTarget(encipher ? encrypted : clear, *target);
  });
}
