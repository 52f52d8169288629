#include "varnix/file_associations.h"

#include <fmt/format.h>

#include <tuple>
#include <vector>

#include "frame/basic_state.h"
#include "frame/boundary.h"
#include "frame/host_strings.h"
#include "platform/files/path.h"
#include "platform/system/command_line.h"
#include "platform/system/registry.h"
#include "platform/system/search_path.h"
#include "platform/system/shell.h"
#include "platform/text.h"

namespace varnix::services {
namespace {

using RegistryValues = std::vector<platform::RegistryValue>;

constexpr int kFirstYear = 1996;
constexpr int kYearsAhead = 2;
constexpr unsigned kDescriptionPattern = 544;
constexpr std::size_t kLongestProgramName = 255;

// One file type, as the registry holds it.
struct CGCFileTypeAccess {
  std::string extension, documentType, description, openCommand, defaultIcon;

  void WriteAllKeys(RegistryValues& values) const {
    WriteExtensionKeys(values);
    WriteDocumentTypeKeys(values);
  }

  void WriteExtensionKeys(RegistryValues& values) const {
    std::string key = platform::ClassesKey('.' + extension);
    values.push_back({key, documentType});
    values.push_back({key.append(platform::kOpenCommandKey), openCommand});
  }

  void WriteDocumentTypeKeys(RegistryValues& values) const {
    std::string key = platform::ClassesKey(documentType);
    values.push_back({key, description});
    values.push_back({key + "\\DefaultIcon", defaultIcon});
    values.push_back({key.append(platform::kOpenCommandKey), openCommand});
  }
};

CGCFileTypeAccess ReturnFileType(int module, int year, const std::string& hostProgram) {
  const int label = frame::ModuleLabel(module);
  return {.extension = fmt::format("{}{:02}", platform::ToLower(frame::kModuleLetters[module - 1]),
                                   year % 100),
          .documentType = fmt::format("Varnix{}T{}.Document", year, label),
          .description = frame::FormatHostString(kDescriptionPattern, label, year),
          .openCommand = platform::QuoteArgument(hostProgram) + " _VXK\"%1\"",
          .defaultIcon = hostProgram + ",0"};
}

}  // namespace
}  // namespace varnix::services

using namespace varnix;
using namespace varnix::services;

bool IsFileAssociation(const char* extension) {
  char programName[kLongestProgramName + 1];
  return GetFileAssociation(extension, programName);
}

bool GetFileAssociation(const char* extension, char* programName) {
  if (programName == nullptr) return false;
  programName[0] = '\0';
  return frame::Guarded(false, [&] {
    const auto command = platform::FindOpenCommand(platform::TextOf(extension));
    if (!command) return false;
    const std::string program = platform::ProgramOf(*command);
    platform::CopyText(programName,
                       platform::SplitPath(program).name.substr(0, kLongestProgramName));
    return true;
  });
}

void SetFileTypeAsociation() {
  frame::Guarded([] {
    const std::string hostProgram = platform::HostProgramPath();
    RegistryValues values;
    for (int module = 1; module <= std::ssize(frame::kModuleLetters); ++module) {
      for (int year = kFirstYear; year - kYearsAhead <= g_nCurrentYear; ++year) {
        ReturnFileType(module, year, hostProgram).WriteAllKeys(values);
      }
    }
    std::ignore = platform::WriteRegistry(values);
  });
}
