#include "frame/basic_state.h"
#include "frame/boundary.h"
#include "platform/files/file_replacement.h"
#include "platform/files/file_system.h"
#include "platform/files/lock_file.h"
#include "platform/text.h"
#include "setup/layers/call_state.h"
#include "setup/layers/layer_text.h"
#include "varnix/ini_layers.h"
#include "varnix/ini_module.h"

using namespace varnix;
using namespace varnix::setup;
using frame::Guarded;
using platform::Exists;
using platform::MayExist;

namespace {

using Module = CVXINIModule;

// Failures are always logged, successes only for tracing.
auto LoggerFor(bool succeeded) { return succeeded ? Module::LogDbg : Module::Log; }
const char* Verdict(bool succeeded) { return succeeded ? "OK" : "FAILED"; }

int Report(const char* operation, platform::Status status, const std::string& files) {
  LoggerFor(status.ok())("%s %s (%d) %s", operation, Verdict(status.ok()),
                         static_cast<int>(status.error()), files.c_str());
  return status ? 1 : 0;
}

// The stores of other processes draw numbers from the global layer, so it changes its form only in
// its turn. Any other layer must not be enciphered while the bridge has deciphered the former file
// over it; the bridge itself, which holds that turn, never enciphers. Where no lock can be had,
// others cannot write either.
std::optional<platform::LockFile> TakeTurn(const CVXINIFile& layer, bool toEncipher = false) {
  const bool global = layer.GetType() == kEfileGlobalLayer;
  if (!global && !toEncipher) return std::nullopt;
  auto turn = global ? platform::LockFile::AcquireFor(layer.GetClearFullPath())
                     : TakeTurnAtLayers(layer.GetDataPath(), layer.GetTxMode());
  return turn ? std::optional(std::move(*turn)) : std::nullopt;
}

}  // namespace

CVXINIFile::CVXINIFile(const char* dataPath, int txMode)
    : CVXINIFile(platform::TextOf(dataPath), txMode, kPlainLayer) {}

CVXINIFile::CVXINIFile(std::string_view dataPath, int txMode, INILayerTypeEnum type)
    : CVXINILayer(txMode, type) {
  Guarded([&] { dataPath_ = dataPath; });
}

CVXINIFile::~CVXINIFile() { CVXINIFile::Commit(); }

void CVXINIFile::Describe(std::string_view id, std::string_view suffix, bool encrypted) {
  Guarded([&] { name_ = frame::ModuleFileName(id, GetTxMode()).append(suffix); });
  encrypted_ = encrypted;
  ResetAuthorization();
}

void CVXINIFile::SetFormerName(std::string_view id) {
  Guarded([&] { formerName_ = frame::ModuleFileName(id, GetTxMode()); });
}

std::string CVXINIFile::GetDataPathTxMode() const {
  return Guarded({}, [&] {
    return std::string(platform::TrimRight(frame::ModuleFolder(dataPath_, GetTxMode()), "\\"));
  });
}

std::string CVXINIFile::FullPath(std::string_view name, std::string_view extension) const {
  return Guarded({}, [&] {
    return fmt::format("{}{}.{}", frame::ModuleFolder(dataPath_, GetTxMode()), name, extension);
  });
}

std::string CVXINIFile::GetClearFullPath() const {
  Module::LogDbg("CVXINIFile::GetClearFullPath(%d)", GetType());
  return FullPath(name_, GetType() == kEfileGlobalLayer ? "GBL" : "INIT");
}

std::string CVXINIFile::GetEncryptedFullPath() const {
  Module::LogDbg("GetEncryptedFullPath(%d)", GetType());
  return FullPath(name_, GetType() == kEfileGlobalLayer ? "GBLX" : "INIX");
}

std::string CVXINIFile::GetFormerFullPath() const {
  return formerName_.empty() ? std::string() : FullPath(formerName_, "INI");
}

bool CVXINIFile::Create() {
  if (!created_) created_ = Guarded(false, [&] { return ProvideClearCopy(); });
  return created_;
}

bool CVXINIFile::ProvideClearCopy() {
  Module::LogDbg("CVXINIFile::Create(%s)", name_.c_str());
  const auto turn = TakeTurn(*this);
  const std::string clear = GetClearFullPath();
  const bool hasClear = MayExist(clear);

  // Beside an encrypted file, a clear one is only what some run left behind.
  if (MayExist(GetEncryptedFullPath())) {
    if (hasClear) Module::Log("Both files exist (%s)", name_.c_str());
    Module::LogDbg("INIT=%d INIX=1", hasClear ? 1 : 0);
    const bool deciphered = DoEncrypt(kDecipher);
    Module::LogDbg(deciphered ? "File decrypted" : "File not decrypted");
    return deciphered;
  }
  if (hasClear) {
    Module::LogDbg("INIT=1 INIX=0");
    return Exists(clear);
  }
  const std::string former = GetFormerFullPath();
  const bool hasFormer = MayExist(former);
  Module::LogDbg("INI=%d INIT=0 INIX=0", hasFormer ? 1 : 0);
  return hasFormer ? DoCopyFile(former, clear) != 0 : CreateFromScratch();
}

bool CVXINIFile::Commit() {
  return Guarded(false, [&] {
    Module::LogDbg("CVXINIFile::Commit(%s)", name_.c_str());
    const std::string clear = GetClearFullPath();
    const std::string encrypted = GetEncryptedFullPath();
    const bool stored = !std::exchange(created_, false) || RestoreStoredForm(clear, encrypted);
    const bool both = Exists(clear) && Exists(encrypted);
    Module::LogDbg("CVXINIFile::Commit(%s) %s", name_.c_str(),
                   both ? "FAILED Both files still there" : Verdict(stored));
    return stored && !both;
  });
}

// One of the two files goes only when the other is known to be there.
bool CVXINIFile::RestoreStoredForm(const std::string& clear, const std::string& encrypted) {
  const auto turn = TakeTurn(*this, encrypted_ && IsAuthorized(kMayEncipher));
  if (!encrypted_) {
    Module::LogDbg("Not expecting encrypted file (%s)", name_.c_str());
    if (Exists(clear)) DoDeleteFile(encrypted);
    return true;
  }
  Module::LogDbg("Encrypted file expected (%s)", name_.c_str());
  // This also fails when another process has deleted the clear copy, and the changes with it.
  if (!DoEncrypt(kEncipher) && IsAuthorized(kMayEncipher)) return false;
  if (Exists(encrypted)) DoDeleteFile(clear);
  return true;
}

int CVXINIFile::Build(int) {
  return Guarded(1, [&] { return Create() && CreateIni(GetClearFullPath()) ? 0 : 1; });
}

int CVXINIFile::ReadWrite(int mode) {
  return Guarded(1, [&] {
    const std::string clear = GetClearFullPath();
    const bool done = Create() && ReadWriteIni(clear, mode);
    LoggerFor(done)("ReadWrite(%d) %s %s", mode, Verdict(done), clear.c_str());
    return done ? 0 : 1;
  });
}

// The new file comes first, so that a failure leaves the layer what it was.
bool CVXINIFile::ResetContent() {
  created_ = Guarded(false, [&] {
    const auto turn = TakeTurn(*this);
    return CreateFromScratch() && DoDeleteFile(GetEncryptedFullPath()) != 0;
  });
  return created_;
}

bool CVXINIFile::CreateFromScratch() {
  return Guarded(false, [&] {
    const std::string clear = GetClearFullPath();
    const std::string text = TagLine(GetTxMode(), g_call.programYear, g_call.tagYear);
    const auto status = platform::WriteFile(clear, platform::ToDiskText(text));
    if (!status) Report("CreateFromScratch", status, clear);
    return status.ok();
  });
}

int CVXINIFile::DoCopyFile(const std::string& from, const std::string& to) const {
  return Guarded(
      0, [&] { return Report("CopyFile", platform::CopyFile(from, to), from + " -> " + to); });
}

int CVXINIFile::DoDeleteFile(const std::string& path) const {
  return Guarded(0, [&] {
    if (path == GetEncryptedFullPath()) {
      Module::LogDbg("About to delete encrypted file (%s)", name_.c_str());
    }
    return MayExist(path) ? Report("DeleteFile", platform::RemoveFile(path), path) : 1;
  });
}
