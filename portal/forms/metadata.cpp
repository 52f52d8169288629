#include "portal/forms/metadata.h"

#include "portal/forms/json.h"

namespace varnix::portal {

std::optional<std::string> MetadataText(const ExportMetadata& metadata) {
  const std::vector<Json> years(metadata.taxYears.begin(), metadata.taxYears.end());
  return Serialize(Object({{"FileId", metadata.fileId},
                           {"SourceIdentifier", Text(metadata.sourceIdentifier)},
                           {"TaxType", metadata.taxType},
                           {"TaxYears", Json::array(years)},
                           {"VarnixVersion", Text(metadata.version)}}));
}

std::optional<std::string> MetadataText(const FilingMetadata& metadata) {
  const auto applicant = [](const auto& ids) {
    return Object({{"id", ids.first}, {"clientId", ids.second}});
  };
  return Serialize(Object({{"ApplicantMap", ArrayOf(metadata.applicants, applicant)},
                           {"FileId", metadata.fileId},
                           {"TaxType", metadata.taxType},
                           {"TaxYear", metadata.taxYear},
                           {"VarnixVersion", Text(metadata.version)}}));
}

}  // namespace varnix::portal
