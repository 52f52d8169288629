#include "portal/forms/links.h"

#include <algorithm>
#include <set>

#include "portal/forms/json.h"

namespace varnix::portal {
namespace {

constexpr std::string_view kContributor = "Contributor";

const Json* FindRelationship(const Json& reply, std::string_view contactId) {
  for (const Json& relationship : reply.at("items").as_array()) {
    if (IdAt(relationship, "contact") == contactId) return &relationship;
  }
  return nullptr;
}

Json CurrentPeriod(std::int64_t type, const FiscalDates& dates) {
  return Object({{"periodType", type},
                 {"startDate", Text(dates.start)},
                 {"endDate", Text(dates.end)},
                 {"sequenceNumber", 1},
                 {"isCurrentPeriod", Json(true)},
                 {"created", Text(dates.today)},
                 {"changed", Text(dates.today)},
                 {"isDeleted", Json(false)}});
}

void ReplacePeriods(web::json::array& periods, const FiscalDates& dates) {
  std::set<std::int64_t> types;
  for (Json& period : periods) {
    types.insert(IntegerOf(period.at("periodType")));
    period["isDeleted"] = Json(true);
    period["created"] = Text(dates.today);
  }
  for (const std::int64_t type : types) periods[periods.size()] = CurrentPeriod(type, dates);
}

}  // namespace

ProjectList ReadProjects(const std::string& json) {
  return ReadReplyInto<ProjectList>(json, [](const Json& reply, ProjectList& projects) {
    for (const Json& project : ElementsAt(reply, "data")) {
      projects.ids.push_back(TextAt(project, "id"));
    }
    projects.whole = true;
  });
}

std::optional<bool> ReadIsContributor(const std::string& json, std::string_view memberId) {
  const auto grants = [&](const Json& permission) {
    return TextAt(permission, "memberId") == memberId && TextAt(permission, "role") == kContributor;
  };
  return ReadReplyInto<std::optional<bool>>(json, [&](const Json& reply, auto& isContributor) {
    isContributor =
        reply.has_field("data") &&
        std::ranges::any_of(ElementsAt(reply.at("data"), "containerPermissions"), grants);
  });
}

Body ContributorBody(std::string_view memberId) {
  return BuildBody([&] {
    return Object({{"Role", Text(kContributor)},
                   {"MemberId", Text(memberId)},
                   {"MemberType", Text("User")},
                   {"CascadePermissions", Json(true)}});
  });
}

std::optional<std::string> ReadSideId(const std::string& json, std::string_view systemId) {
  return ReadReplyInto<std::optional<std::string>>(json, [&](const Json& reply, auto& id) {
    for (const Json& side : reply.at("items").as_array()) {
      if (!id && TextAt(side, "systemId") == systemId) id = TextAt(side, "id");
    }
  });
}

bool ReadIsUnrelated(const std::string& json, std::string_view contactId) {
  return ReadReplyInto<bool>(json, [&](const Json& reply, bool& unrelated) {
    unrelated = FindRelationship(reply, contactId) == nullptr;
  });
}

std::string ReadRelationshipId(const std::string& json, std::string_view contactId) {
  return ReadReplyInto<std::string>(json, [&](const Json& reply, std::string& id) {
    if (const Json* relationship = FindRelationship(reply, contactId)) {
      id = TextAt(*relationship, "id");
    }
  });
}

Body RelationshipBody(std::string_view contactId, std::string_view sideId) {
  return BuildBody(
      [&] { return Object({{"contact", Id(contactId)}, {"relationshipSide", Id(sideId)}}); });
}

std::string ReadNewRelationshipSide(const std::string& json) {
  return ReadReplyInto<std::string>(
      json, [](const Json& reply, std::string& id) { id = IdAt(reply, "relationshipSide"); });
}

FiscalYearUpdate RewriteFiscalYear(const std::string& json, const FiscalDates& dates) {
  FiscalYearUpdate update;
  update.body = BuildBody([&] {
    Json year = Parse(json).at("data").at(0);
    update.id = TextAt(year, "id");
    year["created"] = Text(dates.today);
    year["isDeleted"] = Json(false);
    year["endDate"] = Text(dates.end);
    year["frequencyType"] = 1;
    ReplacePeriods(year.at("periods").as_array(), dates);
    return year;
  });
  return update;
}

}  // namespace varnix::portal
