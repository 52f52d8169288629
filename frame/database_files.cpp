#include "varnix/database_files.h"

#include <fmt/format.h>

#include <cstdlib>
#include <tuple>

#include "frame/basic_state.h"
#include "frame/boundary.h"
#include "frame/settings.h"
#include "frame/versions.h"
#include "platform/files/file_replacement.h"
#include "platform/files/file_system.h"
#include "platform/files/path.h"
#include "platform/host.h"
#include "varnix/roveder.h"
#include "varnix/versions.h"

namespace varnix::frame {
namespace {

constexpr int kFlatKind = 1;
constexpr std::pair<int, std::string_view> kSkeletonSuffixes[] = {
    {kFlatKind, "flat"}, {3, "YR"},  {20, "PQ"}, {22, "WD"},
    {23, "WD"},          {30, "PQ"}, {41, "EI"}, {101, "DB"}};

enum Engine { kBtrieve = 2, kFlatFile = 4 };
constexpr std::uint32_t kCreationFailed = 40001002;

enum ProgramFile {
  kDictionary = 1,
  kOtherDictionary = 2,
  kProgram = 3,
  kFrFile = 4,
  kBiFile = 5,
  kVersionFile = 14
};

constexpr Bilingual kBtrieveMissing = {
    "ERROR: Varnix is trying to create a Btrieve database but can't find 'wbtrv32.dll' file.\n\n"
    "Please call Varnix technical support{} and follow their instructions.",
    "ERREUR : Varnix tente de créer une base de données Btrieve mais ne peut trouver le fichier "
    "'wbtrv32.dll'.\n\n"
    "Veuillez appeler le soutien technique de Varnix{} et suivre ses instructions."_ansi};

std::string_view SkeletonSuffix(int kind) {
  for (const auto& [suffixKind, suffix] : kSkeletonSuffixes) {
    if (suffixKind == kind) return suffix;
  }
  return {};
}

// Empty when the module has no file of that type.
std::string ProgramFileName(int type, int module, char language, int year) {
  if (type == kOtherDictionary) language = language == 'E' ? 'F' : 'E';
  switch (type) {
    case kDictionary:
    case kOtherDictionary:
      return fmt::format("VX{}W1_{:02}.VX{}", module, year % 100, language);
    case kProgram:
      return "VARNIX.EXE";
    case kFrFile:
      return fmt::format("VX{}WFR{:02}", module, year % 100);
    case kBiFile:
      return module == 1 ? fmt::format("VX1WBI{:02}", year % 100) : "";
    case kVersionFile:
      return VersionFileName(module, year);
    default:
      return {};
  }
}

bool HasMarker(std::string_view marker, std::string_view target) {
  if (g_szDataPath[0] != '\0') return platform::Exists(g_szDataPath + std::string(marker));
  const std::string_view moduleFolder = platform::TrimRight(platform::FolderOf(target), "\\/");
  return platform::Exists(platform::JoinPath(platform::FolderOf(moduleFolder), marker));
}

// Going on would mix two engines' files in one data folder.
[[noreturn]] void QuitForLackOfBtrieve() {
  const auto telephone = TextSetting("SupportTelephone");
  platform::ShowMessageBox(
      {fmt::format(fmt::runtime(Localize(kBtrieveMissing, Otherwise::kEnglish)),
                   telephone ? " (" + *telephone + ")" : "")});
  std::exit(0);
}

Engine ChooseEngine(std::string_view target) {
  if (!HasMarker("USE-BTRV", target)) return kFlatFile;
  if (!HasMarker("USE-PRV", target) && !platform::Exists("wbtrv32.dll")) QuitForLackOfBtrieve();
  return kBtrieve;
}

}  // namespace
}  // namespace varnix::frame

using namespace varnix;
using namespace varnix::frame;

bool BuildDbSkeletonSourceName(char* path, int kind, int number, char* suffix) {
  if (path == nullptr) return false;
  return Guarded(false, [&] {
    const std::string_view kindSuffix = SkeletonSuffix(kind);
    const std::string numberText = kind == kFlatKind ? "" : std::to_string(number);
    platform::CopyText(path, fmt::format("QRV_SKEL.{}{}", kindSuffix, numberText));
    if (suffix != nullptr) platform::CopyText(suffix, kindSuffix);
    return !kindSuffix.empty() && number < 10;
  });
}

bool GetDBFileName(int, char*, bool*, int, char, char*) { return false; }

bool GetFileName(int type, char* path, int module, char language, const char*, int year, int) {
  if (path == nullptr || module < 1 || module > 4) return false;
  return Guarded(false, [&] {
    const int programYear = GetProgramYear(year == -1 ? g_nCurrentYear : year, module);
    const std::string name = ProgramFileName(type, module, language, programYear);
    if (name.empty()) return false;
    platform::CopyText(path, name);
    return type != kVersionFile || platform::Exists(name);
  });
}

bool MakeSkeletonFile(int kind, const char* path, const char*, bool overwrite,
                      std::uint32_t* error) {
  if (error != nullptr) *error = 0;
  if (path == nullptr) return false;
  return Guarded(false, [&] {
    const Engine engine = ChooseEngine(path);
    // Both ways below replace the target in one step, so a failure keeps the former database.
    std::ignore = platform::MakeWritable(path);

    // Btrieve cannot create a file whose path holds a space.
    if (engine == kBtrieve && platform::Contains(path, ' ')) {
      const auto ifExists = overwrite ? platform::IfExists::kReplace : platform::IfExists::kFail;
      const char* skeleton = kind == kFlatKind ? "QRV_SKEL.FLAT" : "QRV_SKEL.EI6";
      return platform::CopyFile(skeleton, path, ifExists).ok();
    }
    const bool created = VXFlat_CreateDB(path, kind, engine, !overwrite) == 0;
    if (!created && error != nullptr) *error = kCreationFailed;
    return created;
  });
}
