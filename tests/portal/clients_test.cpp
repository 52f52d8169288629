#include <fmt/format.h>

#include "tests/portal/portal_test.h"

namespace varnix::testkit {
namespace {

using testing::AllOf;
using testing::FieldsAre;
using testing::Not;

constexpr const char* kSearch = "POST ~/v1/contacts/search";
constexpr const char* kRegistration = "POST ~/v1/filehall/legacy/clients";

class PortalClients : public PortalTest {
 protected:
  // Creates `client` on empty templates; `later` answers what follows the creation.
  std::string Add(std::deque<HttpReply> later = {}) {
    later.insert(later.begin(), {{404}, {201, R"("k1")"}, {404}, {201, R"("c1")"}});
    Script(later);
    return AddOrbelClient(client, emailUnique, failed);
  }

  std::vector<std::string> SentLater() const {
    auto sent = Sent();
    return {sent.begin() + 4, sent.end()};
  }

  static HttpReply Page(const std::string& members, const std::vector<std::string>& codes) {
    std::vector<std::string> items;
    for (const std::string& code : codes) items.push_back(ClientJson("c", code));
    return {201, fmt::format(R"({{{}"items":[{}]}})", members, fmt::join(items, ","))};
  }

  std::vector<std::wstring> ListedCodes(std::deque<HttpReply> pages) {
    Script(std::move(pages));
    std::vector<std::wstring> codes;
    for (const ContactInfo& listed : GetOrbelClientContacts(failed)) codes.push_back(listed.code);
    return codes;
  }

  ContactInfo client{.clientId = "c1",
                     .code = L"R1",
                     .givenName = L"Zoé",
                     .familyName = L"Roy",
                     .emails = {{.emailAddress = "z@r.test"}}};
  bool emailUnique = true;
};

TEST_F(PortalClients, CreatesTheContactAndThenTheClientOnTheirTemplates) {
  client = {.code = L"R1",
            .givenName = L"Zoé",
            .familyName = L"Roy",
            .emails = {{EmailType::kSpecified, "a@r.test", L"Chalet", true}, {EmailType{7}, "b"}},
            .isFrench = 1,
            .nationalId = "046454286",
            .addresses = {{.country = "CANADA"},
                          {AddressType{9}, L"1 rue", L"#2", L"Lévis", Province::kQuebec, "G6V",
                           "Canada", L"x", false, true},
                          {.addressType = AddressType::kSpecified,
                           .province = Province::kOther,
                           .country = "Canada",
                           .typeName = L"Farm",
                           .isTax = true}},
            .phones = {{PhoneType::kMobile, "555", "1", L"x", true}, {PhoneType{9}}},
            .dateOfBirth = "1980-02-03"};
  Script(
      {{200,
        R"({"zeta":1,"country":{"code":124},"entityType":null,"nationalIdentitiesExpanded":[{"n":1},2]})"},
       {201, R"("k1")"},
       {200, R"({"primaryContact":{"kept":true},"code":0})"},
       {201, R"("c1")"}});
  EXPECT_EQ(AddOrbelClient(client, emailUnique, failed), "c1");
  EXPECT_TRUE(!failed && client.contactId == "k1" && client.clientId == "c1");
  ASSERT_THAT(Sent(), ElementsAre("GET ~/v1/contacts/default", "POST ~/v1/contacts",
                                  "GET ~/v1/clients/default", "POST ~/v1/clients"));
  EXPECT_EQ(Requests()[1].Header("Content-Type"), "application/json");
  EXPECT_EQ(
      BodyOf(1),
      R"({"addresses":[{"addressLine1":"1 rue","addressLine2":"#2","addressType":{"id":"HOME"},)"
      R"("city":"Lévis","country":{"id":"CA"},"isMailing":true,"isPayroll":false,)"
      R"("isPrimary":true,"isPrincipal":false,"isRegistered":false,"isTax":false,)"
      R"("isTrading":false,"isUsualResidential":false,"postalCode":"G6V",)"
      R"("stateProvince":{"id":"CA-QC"}},{"addressLine1":"","addressLine2":"",)"
      R"("addressType":{"id":"SPECIFIED","name":"Farm"},"city":"","country":{"id":"CA"},)"
      R"("isMailing":false,"isPayroll":false,"isPrimary":false,"isPrincipal":false,)"
      R"("isRegistered":false,"isTax":true,"isTrading":false,"isUsualResidential":false,)"
      R"("postalCode":"","stateProvince":{"id":"SPECIFIED"}}],"clientCode":"R1",)"
      R"("country":{"code":124,"id":"CA","name":"Canada"},"dateOfBirth":"1980-02-03",)"
      R"("displayAsFormat":{"id":"FAMILYGIVEN"},"emailAddresses":[{"emailAddress":"a@r.test",)"
      R"("emailType":{"id":"SPECIFIED","name":"Chalet"},"isPrimary":true},)"
      R"({"emailAddress":"b","emailType":null,"isPrimary":false}],)"
      R"("entityType":{"id":"CAINDIVIDUAL","name":"Individual"},"familyName":"Roy",)"
      R"("givenName":"Zoé","nationalIdentitiesExpanded":[{"identity":"046454286",)"
      R"("kind":{"id":"CA-SIN"},"n":1},2],"phoneNumbers":[{"extension":"1","isPrimary":true,)"
      R"("phoneNumber":"555","phoneType":{"id":"MOBILE"}},{"extension":"","isPrimary":false,)"
      R"("phoneNumber":"","phoneType":{"id":""}}],"preferredLocale":"fr-CA",)"
      R"("socialMedia":[],"zeta":1})");
  EXPECT_EQ(BodyOf(3), R"({"code":"R1","name":"Roy, Zoé","nameFormat":{"id":"FAMILYGIVEN"},)"
                       R"("primaryContact":{"id":"k1","kept":true}})");
}

TEST_F(PortalClients, NamesEachKindOfClientInThePortalsWords) {
  const struct {
    int module, type;
    const char *id, *name, *identity;
  } cases[] = {{1, 4, "CAINDIVIDUAL", "", "CA-SIN"},
               {3, 4, "CATRUST", "", "CA-TAN"},
               {4, 4, "CAPARTNERSHIP", "", "CA-BN"},
               {1, 2, "CATRUST", "Trust", "CA-TAN"},
               {1, 3, "CAPARTNERSHIP", "Partnership", "CA-BN"},
               {1, -1, "", "", ""},
               {2, 1, "CACORPORATION", "Corporation", "CA-BN"}};
  client.familyName.clear();
  for (const auto& [module, type, id, name, identity] : cases) {
    installation.Start({.module = module});
    client.entityType = EntityType{type};
    Add();
    EXPECT_THAT(BodyOf(1),
                AllOf(HasSubstr(fmt::format(
                          R"("entityType":{{"id":"{}","name":"{}"}},"fullName":"Zoé")", id, name)),
                      HasSubstr(fmt::format(R"("kind":{{"id":"{}"}})", identity)),
                      HasSubstr(R"("displayAsFormat":{"id":"FULLNAME"})"),
                      Not(HasSubstr("\"addresses")), Not(HasSubstr("phoneNumbers"))));
    EXPECT_EQ(platform::Contains(BodyOf(1), R"("doingBusinessAs":"Zoé")"), type == 1);
  }
  EXPECT_THAT(BodyOf(3), HasSubstr(R"("name":"Zoé","nameFormat":{"id":"FULLNAME"})"));
}

TEST_F(PortalClients, ACreationStopsAtTheFirstRecordThatFails) {
  Script({{200, R"({"country":"CA"})"}});
  EXPECT_EQ(AddOrbelClient(client, emailUnique, failed), "");
  EXPECT_THAT(Sent(), ElementsAre("GET ~/v1/contacts/default"));

  Script({{200}, {201, R"("k1")"}, {200}, {200, R"("c2")"}});
  EXPECT_EQ(AddOrbelClient(client, emailUnique, failed), "");
  EXPECT_EQ(client.contactId, "k1");
  EXPECT_FALSE(failed) << "there was a session";

  client.dateOfBirth = "\xE9";
  EXPECT_EQ(Add(), "");
  EXPECT_EQ(Sent().size(), 1U);
}

TEST_F(PortalClients, ANewT1ClientGetsGuestdeckOnlyOnceItsAddressIsFoundUnique) {
  client.isGuestdeckEnabled = true;
  EXPECT_EQ(Add({ContactWith("z@r.test")}), "c1");
  EXPECT_FALSE(emailUnique);
  EXPECT_THAT(SentLater(), ElementsAre(kSearch));
  EXPECT_EQ(BodyOf(4), R"({"excludeCount":true,"filterSearchSort":{"filter":"{\"useOr\":true,)"
                       R"(\"items\":[{\"by\":\"isGuestdeckEnabled\",\"op\":\"EQ\",\"value\":true},)"
                       R"({\"by\":\"isCrewdeckEnabled\",\"op\":\"EQ\",\"value\":true}]}"},)"
                       R"("pagingDataRequest":{"itemsPerPage":1000,"pageIndex":1}})");

  EXPECT_EQ(Add({ContactWith("Z@r.test")}), "c1");
  EXPECT_TRUE(emailUnique);
  EXPECT_THAT(SentLater(), ElementsAre(kSearch, kRegistration));
  EXPECT_EQ(BodyOf(5),
            R"({"data":{"applicationClientId":"R1","clientContact":{)"
            R"("emailAddress":"z@r.test","familyName":"Roy","givenName":"Zoé",)"
            R"("nationalIdentityKind":"CA-SIN"},"entityType":"CAINDIVIDUAL","taxYear":2025}})");

  EXPECT_EQ(Add({{503}}), "c1");
  EXPECT_FALSE(emailUnique);
  EXPECT_THAT(SentLater(), ElementsAre(kSearch));

  installation.Start({.module = 2});
  emailUnique = true;
  EXPECT_EQ(Add(), "c1");
  EXPECT_TRUE(emailUnique);
  EXPECT_THAT(SentLater(), IsEmpty());
}

TEST_F(PortalClients, AnInactiveClientsMainRecordGoesBackOnlyIfItCameAsAnObject) {
  client.inactive = true;
  EXPECT_EQ(Add({{200, R"({"status":{"id":"ACTIVE","n":1},"\uFF21":1,"😀":2.5})"}}), "c1");
  EXPECT_THAT(SentLater(), ElementsAre("GET ~/v1/clients/c1/main", "PUT ~/v1/clients/c1/main"));
  EXPECT_EQ(BodyOf(5), R"({"status":{"id":"INACTIVE","n":1},"😀":2.5,"Ａ":1})");
  for (const HttpReply& main :
       {HttpReply{500, "{}"}, {200}, {200, "{}", "text/html"}, {200, "[]"}}) {
    EXPECT_EQ(Add({main}), "c1");
    EXPECT_EQ(SentLater().size(), 1U);
  }
}

TEST_F(PortalClients, AnUpdateRewritesTheFetchedContact) {
  client.nationalId = "046454286";
  Script({{200, ClientJson("c1")},
          {200, R"({"addresses":[1],"version":7})"},
          {200, R"("done")"},
          {500}});
  EXPECT_EQ(UpdateOrbelClient(client, failed), "done");
  EXPECT_FALSE(failed);
  EXPECT_EQ(client.contactId, "kc1");
  ASSERT_THAT(Sent(), ElementsAre(GetClient("c1"), "GET ~/v1/contacts/kc1", "PUT ~/v1/contacts/kc1",
                                  "PUT ~/v1/contacts/kc1/national-identities/CA-SIN"));
  EXPECT_EQ(
      BodyOf(2),
      R"({"addresses":[],"clientCode":"R1","dateOfBirth":"","displayAs":"Roy, Zoé",)"
      R"("displayAsFormat":{"id":"FAMILYGIVEN"},"emailAddresses":[{"emailAddress":"z@r.test",)"
      R"("emailType":{"id":"HOME"},"isPrimary":false}],)"
      R"("entityType":{"id":"CAINDIVIDUAL","name":"Individual"},"familyName":"Roy",)"
      R"("fullName":"Zoé Roy","givenName":"Zoé","nationalIdentitiesExpanded":[)"
      R"({"identity":"046454286","kind":{"id":"CA-SIN"}}],"phoneNumbers":[],)"
      R"("preferredLocale":"en-CA","version":7})");
  EXPECT_EQ(BodyOf(3), R"({"identity":"046454286"})");

  client.nationalId.clear();
  Script({{200, ClientJson("c1")}, {200, "{}"}, {200, "{}"}});
  EXPECT_EQ(UpdateOrbelClient(client, failed), "");
  EXPECT_FALSE(failed);
  EXPECT_EQ(Sent().size(), 3U);
}

TEST_F(PortalClients, AnUpdateThatChangedNothingIsAFailure) {
  client.nationalId = "046454286";
  const HttpReply found = {200, ClientJson("c1")};
  const std::deque<HttpReply> scripts[] = {{{404}},
                                           {{200, R"({"id":"c1"})"}},
                                           {found, {200}},
                                           {found, {200, "{"}},
                                           {found, {404, "{}"}},
                                           {found, {200, "{}"}, {409}}};
  for (const auto& script : scripts) {
    Script(script);
    EXPECT_EQ(UpdateOrbelClient(client, failed), "");
    EXPECT_TRUE(failed);
    EXPECT_EQ(Sent().size(), script.size());
  }
}

TEST_F(PortalClients, ReadsAClientAsFarAsItIsWellFormed) {
  const std::string json = ClientJson("c1", "É1", R"("givenName":"Zoé","familyName":"Roy",
      "preferredLocale":"fr-CA","isGuestdeckEnabled":true,"dateOfBirth":"1980-02-03",
      "emailAddresses":[{"emailAddress":"","isPrimary":false,"emailType":{"id":"WORK"}},
          {"emailAddress":"z@r.test","isPrimary":true,"emailType":{"id":"X","name":"Chalet"}}],
      "addresses":[{"addressLine1":"1","addressLine2":"2","city":"Lévis","postalCode":"G6V",
          "country":{"name":"Canada"},"addressType":{"id":"POSTAL"},"stateProvince":{"id":"CA-YT"}}],
      "phoneNumbers":[{"extension":"9","isPrimary":true,"phoneNumber":"555","phoneType":{"id":"X"}}],
      "entityType":{"id":"CATRUST"})");
  Script({{200, json}, {200, platform::ReplaceAll(json, R"("G6V")", "6")}, {500, json}});
  ContactInfo read = GetContactInfo("c1", failed);
  EXPECT_EQ(Sent().at(0), GetClient("c1"));
  EXPECT_THAT(
      read,
      FieldsAre(EntityType::kTrust, "kc1", "c1", L"É1", L"Roy, Ann", L"Zoé", L"Roy",
                ElementsAre(FieldsAre(EmailType::kWork, "", L"", false),
                            FieldsAre(EmailType::kSpecified, "z@r.test", L"Chalet", true)),
                1, "", true,
                ElementsAre(FieldsAre(AddressType::kPostal, L"1", L"2", L"Lévis", Province::kYukon,
                                      "G6V", "Canada", L"", false, false, false)),
                ElementsAre(FieldsAre(PhoneType::kSpecified, "555", "9", L"", true)), "1980-02-03",
                "", false));
  EXPECT_EQ(GetPrimaryEmail(read), "z@r.test");

  read = GetContactInfo("c1", failed);
  EXPECT_TRUE(!failed && read.emails.size() == 2 && read.addresses.empty() && read.phones.empty());
  EXPECT_EQ(GetContactInfo("c1", failed).clientId, "");
  EXPECT_TRUE(failed);
}

TEST_F(PortalClients, ListsAllPagesSortedByUtf16Code) {
  EXPECT_THAT(
      ListedCodes({Page(R"("currentItemCount":1000,"nextLink":"x",)", {"a", "BA", "Ａ", "A2"}),
                   Page("", {"😀", "B"}), Page(R"("currentItemCount":999,)", {"Z", "A10"})}),
      ElementsAre(L"A10", L"A2", L"B", L"BA", L"Z", L"a", L"😀", L"Ａ"));
  EXPECT_FALSE(failed);
  EXPECT_THAT(Sent(), AllOf(testing::SizeIs(3), testing::Each("POST ~/v1/clients/search")));
  EXPECT_EQ(BodyOf(2), R"({"excludeCount":true,"expand":"primaryContactExpanded,)"
                       R"(primaryContactExpanded.nationalIdentitiesExpanded",)"
                       R"("pagingDataRequest":{"itemsPerPage":1000,"pageIndex":3}})");

  ResetGVNHgmcKeldi();
  bool waiting = false;
  host.OnMessage(WM_HOST_SIGNIN, [&](WPARAM, LPARAM) { return waiting = host.showsWaitCursor(); });
  EXPECT_THAT(ListedCodes({}), IsEmpty());
  EXPECT_TRUE(failed && waiting && !host.showsWaitCursor());

  failed = false;
  EXPECT_TRUE(GetOrbelContacts(failed).empty() && failed);
}

TEST_F(PortalClients, ThePagingAlwaysEnds) {
  const std::pair<HttpReply, bool> secondPages[] = {
      {Page("", {}), false},
      {{201, R"({"nextLink":""})"}, false},
      {{201, R"({"currentItemCount":1,"items":[{"id":"c"},)" + ClientJson("c") + "]}"}, false},
      {{500}, true},
      {{201}, true},
      {{201, R"({"currentItemCount":1000,"items":{}})"}, true},
      {Page(R"("nextLink":null,)", {"X"}), true},
  };
  for (const auto& [page, fails] : secondPages) {
    SCOPED_TRACE(page.body);
    EXPECT_THAT(ListedCodes({Page("", {"B", "A"}), page}), ElementsAre(L"A", L"B"));
    EXPECT_EQ(failed, fails);
    EXPECT_EQ(Sent().size(), 2U);
  }
}

TEST_F(PortalClients, AListedClientHasTheIdentityOfItsKindAndNoEmptyAddress) {
  const std::string person = ContactMembers("k7") + R"(,"nationalIdentitiesExpanded":[
      {"kind":{"id":"CA-TAN"},"identity":"tan"},{"kind":{"id":"CA-SIN"},"identity":"sin"},
      {"kind":{"id":"CA-BN"},"identity":"bn"},null])";
  const std::string trust = platform::ReplaceAll(person, "CAINDIVIDUAL", "CATRUST");
  Script({{201, R"({"nextLink":"","items":[)" + ClientJson("c1", "A", person) + "," +
                    ClientJson("c2", "B", trust) + "]}"}});
  const auto clients = GetOrbelClientContacts(failed);
  ASSERT_EQ(clients.size(), 2U);
  EXPECT_THAT(clients[0],
              FieldsAre(EntityType::kIndividual, "k7", "c1", L"A", L"Ann Roy", L"Ann", L"Roy",
                        IsEmpty(), 1, "sin", false, IsEmpty(), IsEmpty(), "1980-02-03", "", false));
  EXPECT_EQ(clients[1].nationalId, "bn");
}

}  // namespace
}  // namespace varnix::testkit
