#include <tuple>

#include "frame/basic_state.h"
#include "frame/boundary.h"
#include "frame/setup_fields.h"
#include "platform/bytes.h"
#include "platform/environment.h"
#include "platform/files/file_system.h"
#include "platform/files/native_path.h"
#include "platform/files/path.h"
#include "setup/integrity.h"
#include "setup/layers/call_state.h"
#include "setup/layers/master_file.h"
#include "varnix/ini_module.h"
#include "varnix/setup_bridge.h"

namespace varnix::setup {
namespace {

constexpr std::size_t kLongestTag = 30;

constexpr std::int32_t kSetupHandleField = 6650;
constexpr std::int32_t kTempFolderField = 8561;
constexpr std::size_t kTempFolderWidth = 64;

std::string FolderInEnvironment(const char* name) {
  return platform::FromNativePath(platform::EnvironmentValue(name).value_or(""));
}

bool CanCreateFileIn(const std::string& folder) {
  using namespace platform;
  const std::string probe = folder + "VX#7";
  if (!File::Open(probe, Access::kReadWrite, Creation::kOpenOrCreate)) return false;
  std::ignore = RemoveFile(probe);
  return true;
}

void StoreTempDirInSetup() {
  for (std::string folder : {FolderInEnvironment("TEMP"), FolderInEnvironment("TMP"),
                             std::string("C:\\TEMP"), std::string("C:\\TMP")}) {
    if (!platform::IsFolder(folder)) continue;
    if (!folder.ends_with('\\')) folder += '\\';
    if (platform::HasDrive(folder)) folder[0] = platform::ToUpper(folder[0]);
    if (folder.size() >= kTempFolderWidth || !CanCreateFileIn(folder)) continue;
    return PutInLayeredImage(kTempFolderField, folder, kTempFolderWidth);
  }
}

// One call's layers. They return to their stored form when it ends.
class Layers {
 public:
  Layers(const char* dataPath, int module, const char* userId)
      : company_(dataPath, module),
        workgroup_(dataPath, module, ""),
        user_(dataPath, module, userId) {}

  bool Run(int mode) {
    switch (mode) {
      case kBuildSetup:
        return BuildSetup();
      case kApplyUserLayer:
        TakeTurn();
        return user_.ReadWrite(mode) == 0;
      case kWriteUserLayer:
        return WriteUserLayer();
      case kResetSection:
      case kResetSectionToCompany:
        return ResetSection(mode);
      default:
        return true;
    }
  }

 private:
  // Others would delete the clear copy of an encrypted layer under this call, or overwrite the
  // section that it commits. Where no lock can be had, no layer can be written either.
  void TakeTurn() {
    auto lock = TakeTurnAtLayers(user_.GetDataPath(), user_.GetTxMode());
    if (lock) turn_.emplace(std::move(*lock));
  }

  bool LayFirmLayers(int mode) {
    TakeTurn();
    const int company = company_.ReadWrite(mode);
    const int workgroup = workgroup_.ReadWrite(mode);
    return company == 0 && workgroup == 0;
  }

  bool BuildSetup() {
    using namespace frame::setup_field;
    StoreTempDirInSetup();
    PutInLayeredImage(kDataPath, frame::ModuleFolder(user_.GetDataPath(), g_call.module),
                      kDataPathWidth);
    PutInLayeredImage(kSetupHandleField, static_cast<std::uint16_t>(g_call.setupFile));
    PutInLayeredImage(kTaxModule, static_cast<std::uint8_t>(g_call.module));
    return LayFirmLayers(kBuildSetup);
  }

  bool WriteUserLayer() {
    const bool laid = LayFirmLayers(kWriteUserLayer);
    // An encrypted file that outlived the commit would be deciphered over what was just written.
    return user_.Build(kWriteUserLayer) == 0 && user_.Commit() && laid;
  }

  bool ResetSection(int mode) {
    MasterTables& tables = *g_call.tables;
    const Section* section = tables.dictionary.FindSection(g_call.sectionTag);
    if (section == nullptr) {
      LogIniBridge("main", "Section Search Tag not found in SectionTable");
      return true;
    }
    const auto size = ReadSetupCopy("main");
    if (!size) return false;
    for (const Keyword& keyword : section->keywords) {
      std::ranges::copy(keyword.FieldIn(tables.layered), keyword.FieldIn(tables.setupCopy).begin());
    }
    bool laid = true;
    if (mode == kResetSectionToCompany) {
      TakeTurn();
      laid = company_.ReadWrite(mode) == 0;
    }
    return WriteSetup("main", std::span(tables.setupCopy).first(*size)) && laid;
  }

  std::optional<platform::LockFile> turn_;  // Outlives the layers, whose destructors commit.
  CVXCompanyINIFile company_;
  CVXWorkgroupINIFile workgroup_;
  CVXUserINIFile user_;
};

bool LoadTables() {
  CVXMORLOINIFile master(g_call.module, g_call.programYear);
  if (master.OpenFile() != 0) return LoadMasterDictionary(master.handle());
  return FailWith("main", "Attempting CreateFile(MasterHandle)");
}

}  // namespace
}  // namespace varnix::setup

using namespace varnix;
using namespace varnix::setup;

int ReadWriteMorloINI(HANDLE setupFile, int mode, const char* userId, const char* dataPath,
                      int txMode, int year, const char* sectionTag) {
  if (userId == nullptr || dataPath == nullptr) return 1;
  if (mode == kWriteUserLayer && CVXINIModule::MustInhibitWriteBack()) return 1;

  const bool done = frame::Guarded(false, [&] {
    CVXINIModule::LogDbg("ReadWriteMorloINI(%d)", mode);
    g_call = {.setupFile = setupFile,
              .module = txMode,
              .programYear = year,
              .tagYear = year,
              .sectionTag = std::string(platform::TextOf(sectionTag, kLongestTag))};
    if (mode == kWriteUserLayer && g_call.sectionTag.empty()) {
      LogError("ReadWriteMorloINI writing entire setup to INIT!!");
    }
    return LoadTables() && Layers(dataPath, txMode, userId).Run(mode);
  });
  FreeMasterTables();
  // Only now: other processes must not wait for their turn until this user has read a message.
  frame::Guarded(WarnOfIniDamage);
  return done ? 0 : 1;
}

int CommitSetupToINI(const char* const* sectionTags) {
  const auto commit = [](const char* tag) {
    return ReadWriteMorloINI(g_hSetupFile, kWriteUserLayer, g_szUserId, g_szDataPath, g_nTxMode,
                             g_nCurrentYear, tag);
  };
  if (sectionTags == nullptr || *sectionTags == nullptr) return commit("");
  for (; !platform::TextOf(*sectionTags).empty(); ++sectionTags) {
    if (const int result = commit(*sectionTags); result != 0) return result;
  }
  return 0;
}
