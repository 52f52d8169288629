/*
 * Checks project sharing, contact relationships and year-end updates. The constants below are
 * replies that the tests combine into scripts: client a leads to contact ka and client b to kb,
 * and later requests are built from those ids. Most tests compare the number of requests with the
 * script, which shows where a call gives up.
 */
#include "tests/portal/portal_test.h"

namespace varnix::testkit {
namespace {

using PortalLinks = PortalTest;

const HttpReply kA = {200, ClientJson("a")};
const HttpReply kB = {200, ClientJson("b")};
// "KB" must not match kb, as ids are compared with regard to case.
const HttpReply kUnrelated = {200, R"({"items":[{"id":"r0","contact":{"id":"KB"}}]})"};
// Two entries match kb; deletion is expected to take r1, the first.
const HttpReply kRelated = {200, R"({"items":[{"id":"r0","contact":{"id":"x"}},
    {"id":"r1","contact":{"id":"kb"}},{"id":"r2","contact":{"id":"kb"}}]})"};
// The digit in each id is the number of the relationship type it belongs to. The list runs
// backwards, so choosing by position instead of systemId would fail.
const HttpReply kSides = {200, R"({"items":[{"id":"s5","systemId":"SIGNINGOFFICERCORPORATION_A"},
    {"id":"s4","systemId":"DEPENDENT_A"},{"id":"s3","systemId":"PARENTCHILD_A"},
    {"id":"s2","systemId":"PARENTCHILD_B"},{"id":"s1","systemId":"COMMONLAWPARTNER_B"},
    {"id":"s0","systemId":"MARRIAGE_B"},{"id":"tax","systemId":"TAXMATTERSCONTACT_B"}]})"};
const HttpReply kProjects = {200, R"({"data":[{"id":"p1"},{"id":"p2"}]})"};

HttpReply Permissions(const std::string& list) {
  return {200, R"({"data":{"containerPermissions":[)" + list + "]}}"};
}

const HttpReply kShared = Permissions(R"({"memberId":"x"},{"memberId":"ka","role":"Contributor"})");

TEST_F(PortalLinks, SharesOnlyTheProjectsThatTheMemberDoesNotContributeTo) {
  Script(
      {kA,
       kProjects,
       kShared,
       Permissions(R"({"memberId":"ka","role":"Reader"},{"memberId":"KA","role":"Contributor"})"),
       {204}});
  EXPECT_TRUE(AddOrbelSharingPermissions("a", "o w"));
  EXPECT_THAT(Sent(), ElementsAre(GetClient("a"), GetProjects("o%20w"),
                                  "GET ~/v1/storage/projects/p1/permissions",
                                  "GET ~/v1/storage/projects/p2/permissions",
                                  "PUT ~/v1/storage/projects/p2/permissions"));
  EXPECT_EQ(
      BodyOf(4),
      R"({"CascadePermissions":true,"MemberId":"ka","MemberType":"User","Role":"Contributor"})");
}

TEST_F(PortalLinks, SharingFailsWithAnyStepButOnlyAFailedReadEndsIt) {
  // A project list that is not JSON counts as no projects and succeeds. A refused PUT for p1 still
  // lets p2 be read, but an unreadable permission list ends the walk. In the last case p1 is
  // handled, then the project without an id stops it before p3.
  const std::pair<std::deque<HttpReply>, bool> cases[] = {
      {{kA, {200, "<html>", "text/html"}}, true},
      {{{404}}, false},
      {{kA, {500}}, false},
      {{kA, kProjects, Permissions(""), {500}, kShared}, false},
      {{kA, kProjects, {500}}, false},
      {{kA, kProjects, Permissions(R"({"memberId":1})")}, false},
      {{kA, {200, R"({"data":[{"id":"p1"},{},{"id":"p3"}]})"}, kShared}, false},
  };
  for (const auto& [script, shared] : cases) {
    Script(script);
    EXPECT_EQ(AddOrbelSharingPermissions("a", "o"), shared);
    EXPECT_EQ(Sent().size(), script.size());
  }
}

TEST_F(PortalLinks, RelatesTwoPrimaryContactsByTheSideOfTheType) {
  for (int type = 0; type <= 5; ++type) {
    // Alternates between 200 and 201, since both are accepted for a new relationship.
    Script({kA, kB, kUnrelated, kSides, {200 + type % 2, R"({"relationshipSide":{"id":"made"}})"}});
    EXPECT_EQ(AddOrbelRelationship("a", "b", RelationshipType{type}, failed), "made");
    EXPECT_FALSE(failed);
    EXPECT_EQ(BodyOf(4), R"({"contact":{"id":"kb"},"relationshipSide":{"id":"s)" +
                             std::to_string(type) + "\"}}");
  }
  EXPECT_THAT(Sent(),
              ElementsAre(GetClient("a"), GetClient("b"), "GET ~/v1/contacts/ka/relationships",
                          "GET ~/v1/contacts/ka/relationship-types?itemsPerPage=100",
                          "POST ~/v1/contacts/ka/relationships"));
}

TEST_F(PortalLinks, NoRelationshipIsPostedOnADoubt) {
  // In turn: either client is missing, the two are already related, the relationships reply is
  // empty, and no side fits type 6. None of them may reach the POST.
  const std::deque<HttpReply> scripts[] = {
      {{404}}, {kA, {404}}, {kA, kB, kRelated}, {kA, kB, {200}}, {kA, kB, kUnrelated, kSides}};
  for (const auto& script : scripts) {
    Script(script);
    EXPECT_EQ(AddOrbelRelationship("a", "b", RelationshipType{6}, failed), "");
    EXPECT_TRUE(failed);
    EXPECT_EQ(Sent().size(), script.size());
  }
}

TEST_F(PortalLinks, DeletesTheFirstRelationshipWhateverItsType) {
  // One script serves three calls, hence 4 + 4 + 3 = 11 requests. The 204 counts as not deleted,
  // and the unrelated pair sends no DELETE.
  Script({kA, kB, kRelated, {200}, kA, kB, kRelated, {204}, kA, kB, kUnrelated});
  for (const bool deleted : {true, false, false}) {
    EXPECT_EQ(DeleteOrbelRelationship("a", "b", RelationshipType::kDependant), deleted);
  }
  EXPECT_EQ(Sent().at(3), "DELETE ~/v1/contacts/ka/relationships/r1");
  EXPECT_EQ(Sent().size(), 11U);
}

TEST_F(PortalLinks, AContactBecomesItsOwnForTaxMatters) {
  // Without a matching type the POST still goes out with an empty side id and gets the 400. When
  // the types cannot be read, nothing is posted.
  Script({kSides, {201}, {200, R"({"items":[]})"}, {400}, {500}});
  for (const bool added : {true, false, false}) EXPECT_EQ(AddTaxMattersContact("k"), added);
  const char* types = "GET ~/v1/contacts/k/relationship-types?pagingDataRequest.itemsPerPage=1000";
  const char* post = "POST ~/v1/contacts/k/relationships";
  EXPECT_THAT(Sent(), ElementsAre(types, post, types, post, types));
  EXPECT_EQ(BodyOf(1), R"({"contact":{"id":"k"},"relationshipSide":{"id":"tax"}})");
  EXPECT_EQ(BodyOf(3), R"({"contact":{"id":"k"},"relationshipSide":{"id":""}})");
}

TEST_F(PortalLinks, ANewYearEndReplacesThePeriodsTypeByType) {
  // The expected stamp is 2025-03-01, so the date has to come from UTC and not from local time.
  const FrozenClock clock(1'740'794'400);  // 2025-03-01 02:00 UTC, still February here.
  Script(
      {{200,
        R"({"data":[{"id":"y","note":"é","periods":[{"periodType":2,"n":1},{"periodType":1},{"periodType":2}]},{}]})"},
       {200, R"({"data":{"id":"y2"}})"}});
  EXPECT_EQ(UpdateOrbelYearEnd("clients/c1", "S", "E", failed), "y2");
  EXPECT_FALSE(failed);
  EXPECT_THAT(Sent(), ElementsAre("GET ~/v1/clients/c1/fiscal-year?includePeriods=true",
                                  "PUT ~/v1/clients/c1/fiscal-year/y"));
  // The three old periods stay in the body, marked as deleted and with extra members such as n and
  // note intact. One new period follows for each distinct type, in ascending order: types 2, 1, 2
  // give 1 and 2.
  EXPECT_EQ(
      platform::ReplaceAll(BodyOf(1), "2025-03-01", "T"),
      R"({"created":"T","endDate":"E","frequencyType":1,"id":"y","isDeleted":false,"note":"é",)"
      R"("periods":[{"created":"T","isDeleted":true,"n":1,"periodType":2},)"
      R"({"created":"T","isDeleted":true,"periodType":1},)"
      R"({"created":"T","isDeleted":true,"periodType":2},)"
      R"({"changed":"T","created":"T","endDate":"E","isCurrentPeriod":true,"isDeleted":false,)"
      R"("periodType":1,"sequenceNumber":1,"startDate":"S"},)"
      R"({"changed":"T","created":"T","endDate":"E","isCurrentPeriod":true,"isDeleted":false,)"
      R"("periodType":2,"sequenceNumber":1,"startDate":"S"}]})");
}

TEST_F(PortalLinks, AMalformedFiscalYearIsNotSentBack) {
  // No year, a numeric id, missing periods, periods that are no list, a fractional type, and an id
  // that would change the path of the PUT.
  for (const std::string years :
       {"", R"({"id":1,"periods":[]})", R"({"id":"y"})", R"({"id":"y","periods":{}})",
        R"({"id":"y","periods":[{"periodType":1.5}]})", R"({"id":"../y","periods":[]})"}) {
    // The second reply stays unused; it would let a wrongly sent PUT succeed and show up in the
    // count.
    Script({{200, R"({"data":[)" + years + "]}"}, {200}});
    EXPECT_EQ(UpdateOrbelYearEnd("clients/c1", "S", "E", failed), "");
    EXPECT_TRUE(failed) << years;
    EXPECT_EQ(Sent().size(), 1U);
  }
}

}  // namespace
}  // namespace varnix::testkit
