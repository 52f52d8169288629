#pragma once

// The small JSON files that tell the portal what an export or a filing holds. Texts are UTF-8.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "varnix/platform/api.h"

struct ExportMetadata {
  std::string version;
  std::int32_t fileId = 0;
  std::string sourceIdentifier;
  std::int16_t taxType = 0;
  std::set<std::int16_t> taxYears;
};

struct FilingMetadata {
  std::map<std::int16_t, std::int32_t> applicants;  ///< From applicant id to client id.
  std::string version;
  std::int32_t fileId = 0;
  std::int16_t taxType = 0;
  std::int32_t taxYear = 0;
};

/// Writes the file at `path` (Windows-1252). After a failure the former file is still there.
VARNIX_API bool CreateMetainfoData(const std::string& path, const ExportMetadata& metadata);
VARNIX_API bool CreateMetainfoData(const std::string& path, const FilingMetadata& metadata);
