#include "setup/stores/global_layer.h"

#include <tuple>

#include "frame/basic_state.h"
#include "platform/files/file_system.h"
#include "platform/files/lock_file.h"
#include "setup/policy.h"
#include "setup/stores/store_file.h"
#include "varnix/ini_layers.h"
#include "varnix/ini_module.h"

namespace varnix::setup {
namespace {

int g_liveStores = 0;

std::string EncryptedPathOf(const std::string& path) { return path + 'X'; }

// Before a sign-in the init string is not the firm's, and nobody who has signed in could decipher
// the layer again.
bool LacksFirmsKey(const CVXINIFile& layer) {
  return !CVXINIModule::IsInitialized() &&
         platform::MayExist(frame::ModuleFile("SEC", layer.GetDataPath(), layer.GetTxMode()));
}

}  // namespace

bool IsSealed(const std::string& path) {
  return platform::MayExist(EncryptedPathOf(path)) &&
         (HostPolicy().isVX_GBLEncrytped() || !platform::MayExist(path));
}

bool Unseal(const std::string& path) {
  CVXEfileGblINIFile layer;
  const std::string encrypted = layer.GetEncryptedFullPath();
  // One folder has many spellings, so the files themselves are compared.
  const auto sealed = platform::File::Open(EncryptedPathOf(path), platform::Access::kRead);
  if (!sealed || !sealed->IsAt(encrypted) || !layer.DoEncrypt(CVXINIFile::kDecipher)) return false;
  if (layer.DoDeleteFile(encrypted) != 0) return true;
  if (platform::Exists(encrypted)) layer.DoDeleteFile(path);
  return false;
}

void HoldGlobalLayer() {
  ++g_liveStores;
  if (!HostPolicy().isVX_GBLEncrytped()) return;
  const std::string path = CVXEfileGblINIFile().GetClearFullPath();
  // After a failure, the first use of the file tries again and reports it.
  if (IsSealed(path)) std::ignore = StoreFile::Lock(path);
}

void ReleaseGlobalLayer() {
  if (--g_liveStores > 0 || !HostPolicy().isVX_GBLEncrytped()) return;
  CVXEfileGblINIFile layer;
  layer.Authorize(CVXINIFile::kMayEncipher);
  const std::string path = layer.GetClearFullPath();
  if (!platform::Exists(path) || LacksFirmsKey(layer)) return;
  const auto turn = platform::LockFile::AcquireFor(path);
  if (turn && !IsSealed(path) && layer.DoEncrypt(CVXINIFile::kEncipher)) layer.DoDeleteFile(path);
}

}  // namespace varnix::setup
