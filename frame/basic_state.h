#pragma once

// What follows from the basic state: where files lie, and which language the user reads.

#include <optional>
#include <string>
#include <string_view>

#include "platform/code_page.h"
#include "varnix/startup.h"

namespace varnix::frame {

/// A tax module's number as folders, files, requests and log lines write it.
constexpr int ModuleLabel(int module) { return module == 4 ? 5013 : module; }

/// The letters that mark the returns of modules 1 to 4.
inline constexpr std::string_view kModuleLetters = "PCTS";

/// None for a number that is no module.
inline std::optional<char> ModuleLetter(int module = g_nTxMode) {
  if (module < 1 || module > 4) return std::nullopt;
  return kModuleLetters[module - 1];
}

/// "C:\Data\T1\" for the data root "C:\Data\" and module 1.
std::string ModuleFolder(std::string_view dataRoot = g_szDataPath, int module = g_nTxMode);

/// "VX1SEC" for the suffix "SEC" and module 1.
std::string ModuleFileName(std::string_view suffix, int module = g_nTxMode);

/// That file in that folder: "C:\Data\T1\VX1SEC".
std::string ModuleFile(std::string_view suffix, std::string_view dataRoot = g_szDataPath,
                       int module = g_nTxMode);

/// The long form of the data root, or the root as it is stored when it cannot be converted.
std::string LongDataRoot();

/// One text in both languages. Write the French as an `_ansi` literal.
struct Bilingual {
  std::string_view english, french;
};

/// The language of a user whose letter is neither 'E' nor 'F'. It differs from text to text.
enum class Otherwise { kFrench, kEnglish };

inline bool UserReadsFrench(Otherwise otherwise = Otherwise::kFrench) {
  return otherwise == Otherwise::kFrench ? g_cLanguage != 'E' : g_cLanguage == 'F';
}

inline std::string Localize(const Bilingual& text, Otherwise otherwise = Otherwise::kFrench) {
  return std::string(UserReadsFrench(otherwise) ? text.french : text.english);
}

}  // namespace varnix::frame
