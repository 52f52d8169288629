#pragma once

// What ties the portal's records to one another: permissions on projects, relationships between
// contacts, and the periods of a fiscal year.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "portal/client/body.h"

namespace varnix::portal {

struct ProjectList {
  std::vector<std::string> ids;
  bool whole = false;  ///< False when a project without an id cut it short.
};

ProjectList ReadProjects(const std::string& json);

/// Whether a project's permissions make the member a contributor; none when they are malformed.
std::optional<bool> ReadIsContributor(const std::string& json, std::string_view memberId);

Body ContributorBody(std::string_view memberId);

/// The id of the first side with that system id in a list of relationship types.
std::optional<std::string> ReadSideId(const std::string& json, std::string_view systemId);

/// Whether a list of relationships can be read to its end, and names that contact nowhere.
bool ReadIsUnrelated(const std::string& json, std::string_view contactId);

/// The id of the first relationship with that contact, or the empty text.
std::string ReadRelationshipId(const std::string& json, std::string_view contactId);

Body RelationshipBody(std::string_view contactId, std::string_view sideId);
std::string ReadNewRelationshipSide(const std::string& json);

struct FiscalDates {
  std::string_view start, end, today;
};

struct FiscalYearUpdate {
  std::string id;
  Body body;
};

/// The first fiscal year of a reply, with its periods deleted and one new period for each of their
/// types. Without such a year there is no body.
FiscalYearUpdate RewriteFiscalYear(const std::string& json, const FiscalDates& dates);

}  // namespace varnix::portal
