#include "portal/forms/filehall.h"

#include "portal/client/request.h"
#include "portal/client/session.h"
#include "portal/forms/common.h"
#include "portal/operations.h"
#include "varnix/startup.h"

namespace varnix::portal {
namespace {

// The one kind of questionnaire there is, whatever the tax module.
constexpr std::string_view g_questionnaireKindT1 = "VarnixT1Quest";

// For what a client need not have: 404 is a success that leaves the result empty.
template <class Reader>
auto GetIfAny(const OrbelConnection& portal, const Path& path, Reader reader) {
  Reply reply = Send(portal, {.path = path, .success = {200, 404}});
  if (reply.status == 404) reply.json.clear();
  return reply.Read(reader);
}

Path QuestionnairePath(std::string_view clientId, std::int16_t taxYear, const Path& below = {}) {
  Path path = {kFilehallClients, clientId, "years", taxYear, "questionnaire"};
  path.insert(path.end(), below.begin(), below.end());
  return path;
}

// A client who is given something to do for a year should find the portal open at that year.
bool SendForYear(const OrbelConnection& portal, std::string_view clientId, std::int16_t taxYear,
                 const Request& request) {
  if (!Send(portal, request)) return false;
  RestPutDefaultTaxYear(portal, clientId, taxYear);
  return true;
}

}  // namespace

void RestPutDefaultTaxYear(const OrbelConnection& portal, std::string_view clientId,
                           std::int16_t taxYear) {
  Send(portal, {.method = Method::kPut,
                .path = {kFilehallClients, clientId, "default-tax-year"},
                .body = DefaultTaxYearBody(clientId, taxYear)});
}

}  // namespace varnix::portal

using namespace varnix::portal;

std::vector<DocumentInfo> GetOrbelDocumentList(std::string clientId, std::int16_t taxYear,
                                               bool& failed) {
  return FetchWithSession(failed, [&](const OrbelConnection& portal) {
    return Send(portal,
                {.path = {kFilehallClients, clientId, "years", taxYear, "client-documents"}})
        .Read(ReadDocuments);
  });
}

std::vector<std::int16_t> GetOrbelDocumentYears(std::string clientId, bool& failed) {
  return FetchWithSession(failed, [&](const OrbelConnection& portal) {
    return Send(portal, {.path = {kFilehallClients, clientId, "client-documents-years"}})
        .Read(ReadDocumentYears);
  });
}

bool GetOrbelDocument(std::string documentId, std::string path) {
  return WithSession(false, [&](const OrbelConnection& portal) {
    return Download(portal, {"v1/filehall/client-documents", documentId}, path);
  });
}

std::string GetTaxMattersContactId(std::string clientId, bool& failed) {
  return FetchWithSession(failed, [&](const OrbelConnection& portal) {
    return GetIfAny(portal, {kFilehallClients, clientId, "tax-matters-contact"}, ReadDataId);
  });
}

std::vector<std::string> GetOrbelProjectTemplates(bool& failed) {
  return FetchWithSession(failed, [](const OrbelConnection& portal) {
    return Send(portal, {.path = {"project-templates", g_nTxMode},
                         .query = {{"pagingDataRequest.itemsPerPage", 1000}}})
        .Read(ReadTemplateNames);
  });
}

bool EnableQuestionnaire(std::string clientId, std::int16_t taxYear) {
  return WithSession(false, [&](const OrbelConnection& portal) {
    return SendForYear(portal, clientId, taxYear,
                       {.method = Method::kPost,
                        .path = QuestionnairePath(clientId, taxYear),
                        .body = QuestionnaireBody(g_questionnaireKindT1),
                        .success = {200, 201}});
  });
}

bool DisableQuestionnaire(std::string clientId, std::int16_t taxYear) {
  return WithSession(false, [&](const OrbelConnection& portal) {
    return Send(portal, {.method = Method::kDelete,
                         .path = QuestionnairePath(clientId, taxYear, {g_questionnaireKindT1}),
                         .success = {204}})
        .succeeded;
  });
}

QuestionnaireStatus GetQuestionnaireStatus(std::string clientId, std::int16_t taxYear,
                                           bool& failed) {
  return FetchWithSession(failed, [&](const OrbelConnection& portal) {
    return GetIfAny(portal, QuestionnairePath(clientId, taxYear), ReadQuestionnaire);
  });
}

bool AddQuestionnaireAnswers(std::string clientId, std::int16_t taxYear,
                             const std::map<std::string, std::string>& answers) {
  return WithSession(false, [&](const OrbelConnection& portal) {
    return SendForYear(
        portal, clientId, taxYear,
        {.method = Method::kPost,
         .path = QuestionnairePath(clientId, taxYear, {g_questionnaireKindT1, "answers"}),
         .body = AnswersBody(answers),
         .success = {204}});
  });
}

bool EnableFilehall(const ContactInfo& client, bool& emailUnique) {
  const bool succeeded = WithSession(false, [&](const OrbelConnection& portal) {
    const auto unique = IsEmailUnique(portal, GetPrimaryEmail(client));
    emailUnique = unique.value_or(false);
    if (!emailUnique) return unique.has_value();
    return EnableGuestdeckAccess(portal, client) && EnsureContributorPermission(portal, client);
  });
  return !succeeded;
}
