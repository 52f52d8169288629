/*
 * Switches a client's questionnaire for a tax year on and off, reads its status and sends answers
 * to it. Each public function runs one main request inside a session, and all the requests share
 * the address that QuestionnairePath builds. The two that give the client something, enabling and
 * answering, then also move the portal's default tax year.
 */
#include "portal/client/request.h"
#include "portal/client/session.h"
#include "portal/forms/filehall.h"
#include "portal/operations.h"
#include "varnix/portal_filehall.h"

namespace varnix::portal {
namespace {

// The one kind of questionnaire there is, whatever the tax module.
constexpr std::string_view g_questionnaireKindT1 = "VarnixT1Quest";

// `below` is appended segment by segment: for 2019, {kind, "answers"} ends the path in
// years/2019/questionnaire/VarnixT1Quest/answers. Without it the path names the questionnaire of
// the year itself.
Path QuestionnairePath(std::string_view clientId, std::int16_t taxYear, const Path& below = {}) {
  Path path = {kFilehallClients, clientId, "years", taxYear, "questionnaire"};
  path.insert(path.end(), below.begin(), below.end());
  return path;
}

bool RestPostQuestionnaire(const OrbelConnection& portal, std::string_view clientId,
                           std::int16_t taxYear, std::string_view kind) {
  // The kind travels in the body here, whereas deletion and answers carry it in the path. Either
  // 200 or 201 counts as success.
  return Send(portal, {.method = Method::kPost,
                       .path = QuestionnairePath(clientId, taxYear),
                       .body = QuestionnaireBody(kind),
                       .success = {200, 201}})
      .succeeded;
}

bool RestDeleteQuestionnaire(const OrbelConnection& portal, std::string_view clientId,
                             std::int16_t taxYear, std::string_view kind) {
  // Only 204 counts as success, so deleting fails on every other status.
  return Send(portal, {.method = Method::kDelete,
                       .path = QuestionnairePath(clientId, taxYear, {kind}),
                       .success = {204}})
      .succeeded;
}

bool RestPostQuestionnaireAnswers(const OrbelConnection& portal, std::string_view clientId,
                                  std::int16_t taxYear, std::string_view kind,
                                  const std::map<std::string, std::string>& answers) {
  return Send(portal, {.method = Method::kPost,
                       .path = QuestionnairePath(clientId, taxYear, {kind, "answers"}),
                       .body = AnswersBody(answers),
                       .success = {204}})
      .succeeded;
}

}  // namespace
}  // namespace varnix::portal

using namespace varnix::portal;

bool EnableQuestionnaire(std::string clientId, std::int16_t taxYear) {
  return WithSession(false, [&](const OrbelConnection& portal) {
    // The default year is moved only once the questionnaire exists, so a refused request leaves it
    // as it was.
    if (!RestPostQuestionnaire(portal, clientId, taxYear, g_questionnaireKindT1)) return false;
    RestPutDefaultTaxYear(portal, clientId, taxYear);
    return true;
  });
}

bool DisableQuestionnaire(std::string clientId, std::int16_t taxYear) {
  return WithSession(false, [&](const OrbelConnection& portal) {
    return RestDeleteQuestionnaire(portal, clientId, taxYear, g_questionnaireKindT1);
  });
}

QuestionnaireStatus GetQuestionnaireStatus(std::string clientId, std::int16_t taxYear,
                                           bool& failed) {
  // The path carries no kind, unlike that of deletion. A failure is told through `failed`, since
  // the returned status has no room for it.
  return FetchWithSession(failed, [&](const OrbelConnection& portal) {
    return GetIfAny(portal, QuestionnairePath(clientId, taxYear)).Read(ReadQuestionnaire);
  });
}

bool AddQuestionnaireAnswers(std::string clientId, std::int16_t taxYear,
                             const std::map<std::string, std::string>& answers) {
  return WithSession(false, [&](const OrbelConnection& portal) {
    // The answers are the step that decides the result; what becomes of the default year
    // afterwards is not reported.
    if (!RestPostQuestionnaireAnswers(portal, clientId, taxYear, g_questionnaireKindT1, answers)) {
      return false;
    }
    RestPutDefaultTaxYear(portal, clientId, taxYear);
    return true;
  });
}
