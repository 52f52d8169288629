/*
 * Finds the compiled help file and remembers it. The folder comes from the profile, with the
 * working directory as the default, and the file name from a year and the language. Context ids
 * take the file of one fixed year, while requests by path try the years around g_nCurrentYear;
 * both leave their result in g_location.
 */
#include "services/help/knowledge_base.h"

#include <fmt/format.h>

#include "platform/files/file_system.h"
#include "platform/files/path.h"
#include "platform/host.h"
#include "varnix/startup.h"

namespace varnix::services {
namespace {

constexpr int kFarthestEdition = 5;
constexpr int kOldestT3Edition = 2004;

struct Location {
  std::string file;
  int searchedYear = 0;
  bool fixed = false;
  bool searched = false;
};

Location g_location;

bool EndsWithKbFolder(std::string_view path) {
  return platform::EqualsNoCase(platform::FileNameOf(path), "kb") &&
         !platform::FolderOf(path).empty();
}

std::string KnowledgeBaseFolder() {
  std::string path =
      platform::ProfileText("Knowledge base", "Kbase path", platform::WorkingDirectory());
  if (path.empty()) return "kb\\";
  if (platform::IsSlash(path.back()) && EndsWithKbFolder({path.data(), path.size() - 1})) {
    return path;
  }
  // "C:\data" and "C:\data\kb" both give "C:\data\kb\".
  return path + (EndsWithKbFolder(path) ? "\\" : "\\kb\\");
}

// A path that is too long for the viewer is as good as none.
std::string HelpFile(std::string_view folder, int year) {
  std::string path = fmt::format("{}{}\\qrvkb{}.chm", folder, year, g_cLanguage);
  return path.size() < platform::kMaxPath ? path : "";
}

// Of two editions that are equally near, the older one wins.
std::string SearchNearestEdition(int& year) {
  const std::string folder = KnowledgeBaseFolder();
  for (int distance = 0; distance <= kFarthestEdition; ++distance) {
    // For 2024 the order is 2024, 2023, 2025, 2022, 2026 and so on, up to 2019 and 2029.
    for (const int candidate : {g_nCurrentYear - distance, g_nCurrentYear + distance}) {
      // The caller's year is set before the test, so after a search without success it holds the
      // last year tried.
      year = g_nTxMode == 3 ? std::max(candidate, kOldestT3Edition) : candidate;
      if (std::string file = HelpFile(folder, year); platform::Exists(file)) return file;
    }
  }
  return {};
}

}  // namespace

const std::string& LocateHelpFile(HelpEdition edition) {
  // The flag is raised whatever comes of it, so a failure is remembered too. This branch does not
  // test that the file exists.
  if (edition == HelpEdition::kOfContextIds && !std::exchange(g_location.fixed, true)) {
    g_location.file = HelpFile(KnowledgeBaseFolder(), kContextHelpYear);
  }
  if (edition == HelpEdition::kNearestToProgramYear && !std::exchange(g_location.searched, true)) {
    g_location.file = SearchNearestEdition(g_location.searchedYear);
  }
  return g_location.file;
}

int SearchedHelpYear() { return g_location.searchedYear; }

// The old file name and year stay in place until the next request looks again.
void ForgetHelpFile() { g_location.fixed = g_location.searched = false; }

}  // namespace varnix::services
