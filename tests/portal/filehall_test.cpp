/*
 * Checks the calls for documents, years, questionnaires and registration, each against a script of
 * replies. The tests pin down which status codes count as success, which malformed data is passed
 * over without setting failed, and which requests must not follow a failed step. Because a new
 * script restarts the request log, checks after a loop see the requests of its last round.
 */
#include "tests/portal/portal_test.h"

namespace varnix::testkit {
namespace {

using testing::FieldsAre;
using PortalFilehall = PortalTest;

// Begins with a space so that a method name can be put directly in front.
const std::string kQuestionnaire = " ~/v1/filehall/clients/c/years/2024/questionnaire";
constexpr const char* kDefaultYear = "PUT ~/v1/filehall/clients/c/default-tax-year";

// Four items give two entries, the complete one and one with empty fields. The item "lost" is
// never reached, and neither this nor a "data" that is no list sets failed.
TEST_F(PortalFilehall, ListsDocumentsUpToTheFirstMalformedOne) {
  Script({{200, R"({"data":[{"createdDate":"c","modifiedDate":"m","id":"d","name":"Reçu",
               "status":"s","originalItemSize":9},7,{"status":3},{"id":"lost"}]})"},
          {200, R"({"data":{}})"}});
  EXPECT_THAT(
      GetOrbelDocumentList("c", 2024, failed),
      ElementsAre(FieldsAre("c", "m", "d", L"Reçu", "s", 9), FieldsAre("", "", "", L"", "", 0)));
  EXPECT_THAT(GetOrbelDocumentList("c", 2024, failed), IsEmpty());
  EXPECT_FALSE(failed);
  EXPECT_EQ(Sent().at(0), "GET ~/v1/filehall/clients/c/years/2024/client-documents");
}

TEST_F(PortalFilehall, ListsYearsAndTemplates) {
  installation.Start({.module = 4});
  // Years are cut to 16 bits: 70000 - 65536 = 4464. The text "2022" ends the list, so 2021 is lost
  // as well.
  Script(
      {{200, R"({"data":[2024,70000,"2022",2021]})"}, {200, R"({"items":[{"name":"Été"},{}]})"}});
  EXPECT_THAT(GetOrbelDocumentYears("c", failed), ElementsAre(2024, 4464));
  EXPECT_THAT(GetOrbelProjectTemplates(failed), ElementsAre("Été"));
  EXPECT_FALSE(failed);
  EXPECT_EQ(Sent().at(1), "GET ~/project-templates/4?pagingDataRequest.itemsPerPage=1000");
}

TEST_F(PortalFilehall, AClientNeedNotHaveATaxMattersContact) {
  // All three replies carry the id, so the status alone decides. A 404 means there is no such
  // contact and is not a failure.
  for (const int status : {200, 404, 500}) {
    Script({{status, R"({"data":{"id":"k"}})"}});
    EXPECT_EQ(GetTaxMattersContactId("c", failed), status == 200 ? "k" : "");
    EXPECT_EQ(failed, status == 500);
  }
  EXPECT_THAT(Sent(), ElementsAre("GET ~/v1/filehall/clients/c/tax-matters-contact"));
}

TEST_F(PortalFilehall, EnablingAQuestionnaireSetsTheDefaultYearAndDisablingDoesNot) {
  installation.Start({.module = 2});
  // The first enabling succeeds although setting the default year gets the 500. The 409 ends the
  // second one before that step. For disabling, a 204 counts as success and a 200 does not.
  Script({{201}, {500}, {409}, {204}, {200}});
  for (const bool enabled : {true, false}) EXPECT_EQ(EnableQuestionnaire("c", 2024), enabled);
  for (const bool disabled : {true, false}) EXPECT_EQ(DisableQuestionnaire("c", 2024), disabled);
  const std::string deletion = "DELETE" + kQuestionnaire + "/VarnixT1Quest";
  EXPECT_THAT(Sent(), ElementsAre("POST" + kQuestionnaire, kDefaultYear, "POST" + kQuestionnaire,
                                  deletion, deletion));
  EXPECT_EQ(BodyOf(0), R"({"data":{"kind":"VarnixT1Quest"}})");
}

TEST_F(PortalFilehall, AnswersAreTruthValuesOrAnsiTexts) {
  Script({{204}, {200}, {200}});
  // Names are UTF-8 and values ANSI, so the byte E9 is sent as é. Only the exact words true and
  // false become JSON truth values; "True" stays a text.
  EXPECT_TRUE(AddQuestionnaireAnswers(
      "c", 2024, {{"é", "\xE9"}, {"a", "true"}, {"b", "false"}, {"c", "True"}}));
  EXPECT_FALSE(AddQuestionnaireAnswers("c", 2024, {}));
  // A lone E9 byte is not valid UTF-8, so this name is refused before anything is sent; the log
  // below ends with the empty set of answers.
  EXPECT_FALSE(AddQuestionnaireAnswers("c", 2024, {{"\xE9", ""}}));
  const std::string post = "POST" + kQuestionnaire + "/VarnixT1Quest/answers";
  EXPECT_THAT(Sent(), ElementsAre(post, kDefaultYear, post));
  EXPECT_EQ(
      BodyOf(0),
      R"({"data":{"a":{"value":true},"b":{"value":false},"c":{"value":"True"},"é":{"value":"é"}}})");
  EXPECT_EQ(BodyOf(2), R"({"data":{}})");
}

TEST_F(PortalFilehall, OnlyACompleteQuestionnaireHasADate) {
  // The complete argument is pasted in as raw JSON, the date as a quoted text.
  const auto status = [&](int code, const std::string& complete, const std::string& date) {
    Script({{code, R"({"data":{"kind":"K","complete":)" + complete + R"(,"completedOn":")" + date +
                       "\"}}"}});
    auto result = GetQuestionnaireStatus("c", 2024, failed);
    EXPECT_EQ(failed, code == 500);
    return result;
  };
  // The time of day is cut off. A date not written as 2024-03-05 is left empty, and so is a good
  // date when the questionnaire is incomplete.
  EXPECT_THAT(status(200, "true", "2024-03-05T14:22:10Z"), FieldsAre(true, "2024-03-05", "K"));
  EXPECT_THAT(status(200, "true", "2024-3-5"), FieldsAre(true, "", "K"));
  EXPECT_THAT(status(200, "false", "2024-03-05"), FieldsAre(false, "", "K"));
  EXPECT_THAT(status(404, "true", "2024-03-05"), FieldsAre(false, "", ""));
  EXPECT_THAT(status(500, "true", "2024-03-05"), FieldsAre(false, "", ""));
  EXPECT_THAT(Sent(), ElementsAre("GET" + kQuestionnaire));
}

TEST_F(PortalFilehall, EnablingRegistersAndSharesOnceTheAddressIsFoundUnique) {
  const ContactInfo client{.entityType = EntityType::kCorporation,
                           .contactId = "k",
                           .clientId = "c",
                           .givenName = L"Trade name",
                           .emails = {{.emailAddress = "z@r.test"}},
                           .nationalId = "123"};
  const HttpReply fullPage = {201,
                              R"({"items":[{"clientCode":null,)" + ContactMembers("k8") + "}]}"};
  // The count of 0 outweighs the item, which has the very address being looked for: the address
  // passes as unique.
  const HttpReply noneCounted = {
      201, R"({"currentItemCount":0,"items":[{)" + ContactMembers("k8", "z@r.test") + "}]}"};
  const struct {
    std::deque<HttpReply> script;
    bool fails, unique;
  } cases[] = {
      {{fullPage, ContactWith("z@r.test")}, false, false},
      {{fullPage, {500}}, true, false},
      {{{201, "{}"}}, true, false},
      {{noneCounted, {400}}, true, true},
      {{noneCounted, {200}, {500}}, true, true},
      {{noneCounted, {201}, {200}}, false, true},
  };
  for (const auto& [script, fails, unique] : cases) {
    Script(script);
    // Starts as the opposite of the expected value, so a call that never writes it is caught. The
    // function itself returns true on failure.
    bool emailUnique = !unique;
    EXPECT_EQ(EnableFilehall(client, emailUnique), fails);
    EXPECT_EQ(emailUnique, unique);
    EXPECT_EQ(Sent().size(), script.size());
  }
  // Refers to the last case, where request 1 is the registration. The full name is empty although
  // the corporation has a given name.
  EXPECT_THAT(
      BodyOf(1),
      HasSubstr(
          R"({"emailAddress":"z@r.test","fullName":"","nationalIdentity":"123","nationalIdentityKind":"CA-BN"})"));
  EXPECT_EQ(Sent().at(2), GetProjects("c"));
}

}  // namespace
}  // namespace varnix::testkit
