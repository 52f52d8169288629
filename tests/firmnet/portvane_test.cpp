/*
 * Tests the client of a web service against a server on this machine, reached over TLS through a
 * proxy. A test queues replies, calls the library with a ServerConnection, and then looks at the
 * requests the server received, the values returned and the message boxes the host was asked to
 * show, since failures are reported there and as empty results. The access token comes from the
 * host, which the library asks by window message. The last tests cover related helpers that need
 * no server: identifiers, the choice of environment and the switch for the portal.
 */
#include "varnix/portvane.h"

#include <fmt/format.h>

#include <cstring>

#include "testkit/servers/portvane_server.h"
#include "tests/support/library_test.h"
#include "varnix/codecs.h"

namespace varnix::testkit {
namespace {

using testing::StartsWith;

class Portvane : public LibraryTest {
 protected:
  // Without a token the library would ask the host to sign in before sending anything.
  Portvane() { GivePortvaneToken(host, "tok"); }

  // Replies are used up in the order they were queued, one for each request.
  void Answer(int status, std::string body) { http.AnswerNext({status, std::move(body)}); }
  // At least one request must have arrived, or there is no last one to take.
  HttpRequest Last() const { return http.requests().back(); }

  // Must come before `http`, which refers to a part of it.
  PortvaneServer portvane;
  LoopbackServer& http = portvane.http();
  // Passed by reference to the calls, which also leave state in it, such as NoToken.
  ServerConnection server = PortvaneServer::Connection();
};

TEST_F(Portvane, EachOperationHasItsRequestItsStatusAndItsName) {
  // The two uploads in the table need a file that can be read. An empty one will do.
  WriteBytes("file", "");
  using Server = ServerConnection&;
  // The unary plus makes a bool an int. A lambda converts to this function pointer only if its
  // return type is exactly int.
  const struct {
    const char *name, *request;
    int success;
    int (*call)(Server);
  } cases[] = {
      {"AddClientEntity", "POST clients", 201, [](Server s) { return AddClientEntity(s, {}).id; }},
      {"AddGroup", "POST groups", 201, [](Server s) { return AddGroup(s, {}).id; }},
      {"AddPortvaneUser", "POST users/portvane", 201,
       [](Server s) { return AddPortvaneUser(s, {}).id; }},
      {"AddUserToGroup", "POST groups/7/members/12", 201,
       [](Server s) { return +AddUserToGroup(s, 7, 12); }},
      {"AddFileToGroup", "POST files/groups/7", 201,
       [](Server s) { return +AddFileToGroup(s, 7, "file", ""); }},
      {"UpdateFile", "POST files/7", 200, [](Server s) { return +UpdateFile(s, 7, "file", ""); }},
      {"GetAllClients", "GET clients", 200, [](Server s) { return +!GetAllClients(s).empty(); }},
      {"GetAllGroups", "GET groups", 200, [](Server s) { return +!GetAllGroups(s).empty(); }},
      {"GetAllStaffs", "GET users/crewvane/active", 200,
       [](Server s) { return +!GetAllStaffs(s).empty(); }},
      {"GetAllUsers", "GET users/portvane/active", 200,
       [](Server s) { return +!GetAllUsers(s).empty(); }},
      {"GetGroupsForClient", "GET groups/clients/7", 200,
       [](Server s) { return +!GetGroupsForClient(s, 7).empty(); }},
      {"GetFilesForGroup", "GET files/groups/-7", 200,
       [](Server s) { return +!GetFilesForGroup(s, -7).empty(); }},
      {"GetClient", "GET clients/7", 200, [](Server s) { return GetClient(s, 7).id; }},
      {"GetGroup", "GET groups/7", 200, [](Server s) { return GetGroup(s, 7).id; }},
      {"GetStaff", "GET users/crewvane/7", 200, [](Server s) { return GetStaff(s, 7).id; }},
      {"GetUser", "GET users/portvane/7", 200, [](Server s) { return GetUser(s, 7).id; }},
  };
  // Holds one element of each kind, so that any of the calls finds its own, and the message that
  // the box shows after a failure.
  const char* reply =
      "<R><Client id='1'/><Group id='1'/><User id='1'/><File id='1'/><Message>No.</Message></R>";
  std::vector<std::string> boxes;
  for (const auto& [name, request, success, call] : cases) {
    Answer(success, reply);
    EXPECT_EQ(call(server), 1) << name;
    // The path goes in after the space: "GET clients" becomes "GET /PortalService/rest/clients".
    EXPECT_EQ(Last().Line(),
              std::string(request).insert(std::strcspn(request, " ") + 1, "/PortalService/rest/"));
    // Swaps the two codes. Even another code of success counts as a failure, because each
    // operation accepts exactly one.
    Answer(success == 200 ? 201 : 200, reply);
    EXPECT_EQ(call(server), 0) << name;
    // Reading files is worded like the other calls. Only the two that send one mention it.
    const bool upload = std::string_view(request).starts_with("POST files");
    boxes.push_back(fmt::format("Error in {} trying to send {}to VX Portvane.\n\nNo.", name,
                                upload ? "a file " : ""));
  }
  EXPECT_EQ(host.boxTexts(), boxes);
  EXPECT_EQ(host.boxes()[0].icon, platform::Icon::kError);
  EXPECT_THAT(portvane.proxy().tunnels(), testing::Each("portvane.test:443"));
  EXPECT_THAT(installation.LoggedMessages(), IsEmpty());
}

// Compares whole lines, so the missing blanks after some colons are part of what is checked.
TEST_F(Portvane, HeadersGoOutInTheirOrder) {
  AddUserToGroup(server, 1, 2);
  EXPECT_THAT(
      Last().headerLines,
      ElementsAre(
          "Host: portvane.test", "Content-type:application/vnd.corvane.kx-v2",
          "Accept:application/xml",
          "User-Agent:Varnix/5.0 (Windows NT 6.1; WOW64; rv:25.0) Gecko/20100101 Varnix/25.0",
          "Hostwell-Authentication:CIAM", "Product:Varnix", "Authorization:Bearer tok",
          "X-Firm-Id:firm-7", "Content-Length: 0"));
  // An empty firm still sends its header, with no value. It comes last here because a GET has no
  // Content-Length.
  server.FirmId.clear();
  GetAllUsers(server);
  EXPECT_EQ(Last().headerLines.back(), "X-Firm-Id:");
}

TEST_F(Portvane, AnUploadIsOneMultipartFile) {
  // The line break, the zero and the 0x1A would be changed or end the data if the file were read
  // as text or handled as a C string. The suffix keeps the zero in this literal.
  const std::string bytes = "%PDF\r\n\0\x1A"s + std::string(2'000'000, 'x');
  WriteBytes("letter.pdf", bytes);
  const auto body = [&](const std::string& name) {
    return "--AaBbCcDdEeFfBoundaryAaBbCcDdEeFf\r\n"
           "Content-Disposition: form-data; name=\"uploadedfile\"; filename=\"" +
           name +
           "\"\r\n"
           "Content-Type: application/pdf\r\n\r\n" +
           bytes + "\r\n--AaBbCcDdEeFfBoundaryAaBbCcDdEeFf--\r\n";
  };
  // Path, name given, name sent. Without a name, the part of the path after its last separator is
  // used, and a bare file name gives none. Quotes and line breaks are escaped, since they would
  // end the quoted name or the header line.
  const std::array<const char*, 3> cases[] = {{"C:\\Program/letter.pdf", "", "letter.pdf"},
                                              {"letter.pdf", "", ""},
                                              {"letter.pdf", "a\"\r\n.pdf", "a%22%0D%0A.pdf"}};
  for (const auto [path, given, sent] : cases) {
    EXPECT_TRUE(AddFileToGroup(server, 7, path, given));
    // Compared with == so that a failure does not print two million characters.
    EXPECT_TRUE(Last().body == body(sent)) << sent;
  }
  // An upload has its own headers in its own order, and its length counts the whole multipart
  // body, not just the file.
  EXPECT_THAT(
      Last().headerLines,
      ElementsAre("Host: portvane.test", "User-Agent: Varnix", "Accept:application/xml",
                  "Content-type: multipart/form-data; boundary=AaBbCcDdEeFfBoundaryAaBbCcDdEeFf",
                  "Hostwell-Authentication:CIAM", "Product:Varnix", "Authorization:Bearer tok",
                  "X-Firm-Id:firm-7", fmt::format("Content-Length: {}", Last().body.size())));
}

TEST_F(Portvane, AFileThatCannotGoWholeIsNotSent) {
  // The contents include the closing delimiter, at which a server would end the file and drop the
  // rest.
  WriteBytes("trap.pdf", "a\r\n--AaBbCcDdEeFfBoundaryAaBbCcDdEeFf--\r\nb");
  EXPECT_FALSE(UpdateFile(server, 7, "missing.pdf", "") || UpdateFile(server, 7, "trap.pdf", ""));
  EXPECT_THAT(http.requests(), IsEmpty());
  // A file that cannot be read ends in the same words as an empty reply.
  EXPECT_THAT(host.boxTexts(),
              ElementsAre("Error in UpdateFile trying to send a file to VX Portvane.\n\n"
                          "Returned XML not well formed.\n\n",
                          HasSubstr("delimiter")));
}

TEST_F(Portvane, FormsHoldWhatIsGivenAndAreEmptyWithoutWhatIsRequired) {
  // The ANSI é is sent as the UTF-8 bytes c3 a9, with hex digits in lower case, and a blank as %20
  // rather than '+'. Without the desktop number the field is left out, but without the guid the
  // whole form is empty.
  AddClientEntity(server, {"P 1", "Caf\xE9+~&", "g"});
  AddClientEntity(server, {"", "Name", "g"});
  AddClientEntity(server, {"P1", "Name", ""});
  // A client number of 0 is left out, whereas a year of -1 is sent. The description is required.
  AddGroup(server, {0, 2024, "T1", "Tax return"});
  AddGroup(server, {5, -1, "d", "n"});
  AddGroup(server, {5, 2024, "", "n"});
  // The last value says whether the user gets a registration. If so, login and password are not
  // sent, even when given. If not, they are required, and the empty password in the fourth call
  // empties the form. A language letter other than E or F sends no language.
  AddPortvaneUser(server, {"Al", "Li", "a@b", "al", "p=w", 'E', false});
  AddPortvaneUser(server, {"", "", "a@b", "al", "unsent", 'F', true});
  AddPortvaneUser(server, {"", "Li", "a@b", "", "", 'X', true});
  AddPortvaneUser(server, {"Al", "Li", "a@b", "al", "", 'E', false});
  std::vector<std::string> forms;
  for (const HttpRequest& request : http.requests()) forms.push_back(request.body);
  // There is one entry per call, in order: a form without its required fields is still sent, with
  // an empty body.
  EXPECT_THAT(forms,
              ElementsAre("name=Caf%c3%a9%2b~%26&guid=g&desktopclientid=P%201", "name=Name&guid=g",
                          "", "name=Tax%20return&description=T1&year=2024",
                          "name=n&description=d&year=-1&clientid=5", "",
                          "email=a%40b&firstName=Al&lastName=Li&sendRegistration=false&login=al&"
                          "password=p%3dw&language=en-CA",
                          "email=a%40b&language=fr-CA", "email=a%40b&lastName=Li", ""));
}

TEST_F(Portvane, ClientsAreReadFieldByField) {
  // The first id skips the blank and the zeros and stops at the x, giving 12, while 'x1' has no
  // digits in front and gives 0. Name joins its text and CDATA, and the second Name is ignored.
  // The Guid of the first Product replaces the client's own, even by an empty one; a Product
  // without a Guid leaves it alone.
  Answer(
      200,
      "\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- list -->\n<R>\n"
      "<Client id=' 0012x'><UpdateDate>é</UpdateDate><Name>Café &amp;<!-- --><![CDATA[ "
      "<€\xC3]]></Name><Name>2nd</Name>"
      "<Guid>A</Guid><Products><Product><Guid>B</Guid></Product><Product><Guid>C</Guid></Product></"
      "Products>"
      "<CreateDate>then</CreateDate><DesktopClientId>P1</DesktopClientId></Client><Other/>"
      "<Client id='x1'><Guid>A</Guid><Products><Product><Guid/></Product></Products></Client>"
      "<Client id='-3'><Name> </Name><Guid>A</Guid><Products><Product/></Products></Client></R>\n");
  std::vector<std::string> clients;
  for (const ClientEntity& c : GetAllClients(server)) {
    clients.push_back(fmt::format("{}|{}|{}|{}|{}|{}", c.id, c.DesktopClientId, c.Name, c.Guid,
                                  c.CreateDate, c.UpdateDate));
  }
  // Name is converted from UTF-8: the é becomes one byte, and the euro sign and the broken byte a
  // '?' each. UpdateDate keeps its UTF-8.
  EXPECT_THAT(clients, ElementsAre("12|P1|Caf\xE9 & <??|B|then|é", "0|||||", "-3|| |A||"));
}

TEST_F(Portvane, GroupsAreReadWithTheirMembers) {
  // Group and user have different FirmIds, so that a value read from the wrong level would show.
  // The first group has no Members element, which must give an empty list.
  Answer(
      200,
      "<R><Group id='1'><Name>none</Name></Group>"
      "<Group "
      "id='2'><FirmId>9</FirmId><Description>é</Description><Name>n</Name><BeginDate>b</BeginDate>"
      "<UpdateDate>u</UpdateDate><Members><User "
      "id='5'><FirmId>8</FirmId><FirstName>é</FirstName><LastName>l</LastName>"
      "<Email>e</Email><Login>g</Login><BeginDate>b</BeginDate><EndDate>d</EndDate><UpdateDate>u</"
      "UpdateDate></User>"
      "</Members></Group></R>");
  const auto groups = GetAllGroups(server);
  ASSERT_EQ(groups.size(), 2U);
  EXPECT_THAT(groups[0].Members, IsEmpty());
  EXPECT_THAT(groups[1], testing::FieldsAre(2, 9, "\xE9", "n", "b", "u",
                                            ElementsAre(testing::FieldsAre(5, 8, "\xE9", "l", "e",
                                                                           "g", "b", "d", "u"))));
  Answer(200, "<R><File id='4'><FileName>é.pdf</FileName></File></R>");
  EXPECT_THAT(GetFilesForGroup(server, 2), ElementsAre(testing::FieldsAre(4, "\xE9.pdf")));
}

TEST_F(Portvane, ASingleRecordMustBeAloneButACreatedOneNeedNot) {
  // Queues both replies at once, the 200 for GetClient and the 201 for AddClientEntity.
  for (const int status : {200, 201}) Answer(status, "<R><Client id='1'/><Client id='2'/></R>");
  // Two records give an empty client but no message, since the reply itself is well formed. The
  // creating call takes the first.
  EXPECT_EQ(GetClient(server, 1).id, 0);
  EXPECT_EQ(AddClientEntity(server, {}).id, 1);
  EXPECT_THAT(host.boxes(), IsEmpty());
}

TEST_F(Portvane, AReplyThatIsNoSingleElementIsShownAsItCame) {
  // The library's own phrase changes with the language, while the sentence around it stays
  // English.
  installation.Start({.language = 'F'});
  std::vector<std::string> boxes;
  // The "%s" must come out as it is, so the reply may not serve as a format, and the zero must not
  // cut it short. The suffix keeps that zero in the literal.
  for (const std::string& reply :
       {""s, "text"s, "<a/><b/>"s, "<a/>text"s, "text<a/>"s, "<a>%s"s, "<a/>\0<"s}) {
    Answer(201, reply);
    // The status alone makes the result, so the call succeeds and still shows the box about its
    // reply.
    EXPECT_TRUE(AddUserToGroup(server, 1, 2)) << "the status decides";
    boxes.push_back(
        "Error in AddUserToGroup trying to send to VX Portvane.\n\nXML retourn\xE9 mal "
        "form\xE9.\n\n" +
        reply);
  }
  // This reply is well formed but its message is empty, so the whole reply is shown instead.
  Answer(500, "<R><Message/></R>");
  GetAllUsers(server);
  boxes.push_back("Error in GetAllUsers trying to send to VX Portvane.\n\n<R><Message/></R>");
  EXPECT_EQ(host.boxTexts(), boxes);
}

// Each reply would give one client to a parser that let its fault pass.
TEST_F(Portvane, OnlyAWellFormedReplyIsRead) {
  const std::string client = "<Client id='5'><Name>A</Name></Client>";
  // The faults, roughly in order: entities and document types that declare them, markup and
  // attributes, declarations in the wrong place, characters that XML forbids, written out or as
  // references, and text after the root or a root that never closes.
  const std::string cases[] = {
      "<r><Client id=\"5\"><Name>A & B</Name></Client></r>",
      "<r><Client id='5'><Name>&nbsp;</Name></Client></r>",
      "<!DOCTYPE r SYSTEM 'r.dtd'><r><Client id='5'><Name>&x;</Name></Client></r>",
      "<!DOCTYPE r SYSTEM 'r.dtd'><r><Client id='&x;5'/></r>",
      "<!DOCTYPE r [<!ENTITY x 'A'>]><r><Client id='5'><Name>&x;</Name></Client></r>",
      "<!DOCTYPE r [<!ENTITY x 'A'>]><r>" + client + "</r>",
      "<!DOCTYPE R [<!ENTITY a 'boom'><!ENTITY f SYSTEM 'file:///etc/passwd'>]>"s +
          "<R><Client id='1'><Name>&a;&f;</Name></Client></R>",
      "<!DOCTYPE r [<!ENTITY % p ''>]><r>" + client + "</r>",
      "<r><Client id='<5'/></r>",
      "<r><!-- a -- b -->" + client + "</r>",
      "<r><Client id='5'><Name>A]]>B</Name></Client></r>",
      "<r><Client id='5' id='6'/></r>",
      "<?xml version='1.0'?><?xml version='1.0'?><r>" + client + "</r>",
      " <?xml version='1.0'?><r>" + client + "</r>",
      "<r><?xml version='1.0'?>" + client + "</r>",
      "<r>" + client + "</r><?xml version='1.0'?>",
      "<r><!DOCTYPE r>" + client + "</r>",
      "<r>" + client + "</r><!DOCTYPE r>",
      "<r><?XML x?>" + client + "</r>",
      "<r><Client id='5'><Name>A\fB</Name></Client></r>",
      "<r><Client id='5'><Name>A\x1B</Name></Client></r>",
      "<r><Client id='5\x1B'/></r>",
      "<r><Client id='5'><Name>&#0;</Name></Client></r>",
      "<r><Client id='5'><Name>&#xD800;</Name></Client></r>",
      "<r><Client id='5'><Name>\xED\xA0\x80</Name></Client></r>",
      "<r><Client id='5'><Name>&#xFFFE;</Name></Client></r>",
      "<r><Client id='5'><Name>\xEF\xBF\xBF</Name></Client></r>",
      "<r>" + client + "</r>text",
      "<r>" + client,
  };
  const std::string notWellFormed =
      "Error in GetAllClients trying to send to VX Portvane.\n\nReturned XML not well formed.\n\n";
  std::vector<std::string> boxes;
  for (const std::string& reply : cases) {
    Answer(200, reply);
    // The status is 200 each time, so the reply's form is the only reason for the empty list and
    // the box.
    EXPECT_EQ(GetAllClients(server).size(), 0U) << reply;
    boxes.push_back(notWellFormed + reply);
  }
  const std::string refusal = "<r><Message>A & B</Message></r>";
  // A refusal gets the same treatment: its message is not picked out of a reply that is not well
  // formed.
  Answer(400, refusal);
  GetAllClients(server);
  boxes.push_back(notWellFormed + refusal);
  EXPECT_EQ(host.boxTexts(), boxes);
}

// What is near each fault above, and bytes that are no UTF-8, which become one '?' each.
TEST_F(Portvane, AWellFormedReplyIsReadWhateverItsFormAndBytes) {
  // The encoding named here is not followed; the bytes are read as UTF-8 regardless. The id
  // resolves to "5&>" and is read up to its first character that is no digit, which gives 5.
  Answer(
      200,
      "<?xml version='1.0' encoding='ISO-8859-1' standalone='no'?>\r\n"
      "<!DOCTYPE Réponse SYSTEM 'r.dtd' [<!ATTLIST Client id CDATA '9'>]><?xml-stylesheet a?>"
      "<Réponse><!-- a - b --><Client id='&#53;&amp;>' ><Name>]]&gt;é&#233;<i>no</i>&#x1F600;\r\n"
      "\xC0\xAF\xF8\x88\x80\x80\x80\xE9<![CDATA[&amp;]]></Name></Client><Client/></Réponse>");
  const auto clients = GetAllClients(server);
  ASSERT_EQ(clients.size(), 2U);
  EXPECT_EQ(clients[0].id, 5);
  // The text of the inner <i> is left out, the line break becomes a single \n, and the emoji a
  // '?'. Then come eight stray bytes, hence eight more, and the CDATA keeps its "&amp;"
  // unresolved.
  EXPECT_EQ(clients[0].Name, "]]>\xE9\xE9?\n????????&amp;");
  EXPECT_EQ(clients[1].id, 0) << "a default of the document type is no attribute of the reply";
  EXPECT_THAT(host.boxes(), IsEmpty());
}

TEST_F(Portvane, TheHostIsAskedToSignInOnceForAMissingToken) {
  // The library asks for the token, asks the host to sign in, and then asks for the token once
  // more before it gives up.
  const std::vector<WindowMessage> exchange = {{0x80BB, 0, 0}, {0x80BA, 0, 1}, {0x80BB, 0, 0}};
  // Takes back the token that the fixture gave.
  host.OnMessage(0x80BB, [](WPARAM, LPARAM) { return 0; });
  EXPECT_THAT(GetAllClients(server), IsEmpty());
  EXPECT_EQ(host.messages(), exchange);
  EXPECT_THAT(portvane.proxy().tunnels(), IsEmpty());

  // The token arrives while the call is waiting for this message, so that same call can go on to
  // send its request.
  host.OnMessage(0x80BA, [&](WPARAM, LPARAM) {
    GivePortvaneToken(host, "fresh");
    return 0;
  });
  GetAllClients(server);
  EXPECT_EQ(Last().Header("Authorization"), "Bearer fresh");
  EXPECT_TRUE(server.NoToken);
  EXPECT_THAT(host.boxTexts(),
              ElementsAre("Error in GetAllClients trying to send to VX Portvane.\n\n"
                          "Returned XML not well formed.\n\n"));
}

TEST_F(Portvane, WhatCouldRedirectOrSplitTheRequestIsNotSent) {
  // A path, a user name, a port and an empty host would each change where the request goes, and a
  // line break in the firm would add a header of its own.
  for (ServerConnection bad : {ServerConnection{"portvane.test/x", "f"},
                               {"a@portvane.test", "f"},
                               {"portvane.test:1", "f"},
                               {"", "f"},
                               {"portvane.test", "f\r\nX: 1"}}) {
    GetAllClients(bad);
  }
  // The same line break, this time in the token.
  GivePortvaneToken(host, "secret\nX: 1");
  GetAllClients(server);
  EXPECT_THAT(portvane.proxy().tunnels(), IsEmpty());
  // Five connections and one token make six boxes. None may show the token, even though it is the
  // reason for the last.
  EXPECT_THAT(host.boxTexts(),
              testing::AllOf(testing::SizeIs(6), testing::Each(testing::Not(HasSubstr("secret")))));
}

TEST_F(Portvane, ABrokenTransferShowsTheTransportsWordsAndKeepsItsStatus) {
  // Promises 99 bytes and sends four. The status came through before the connection broke, so the
  // call still counts as a success.
  http.AnswerNext(HttpReply::Raw("HTTP/1.1 201 Created\r\nContent-Length: 99\r\n\r\n<R/>"));
  EXPECT_TRUE(AddUserToGroup(server, 1, 2));
  // The connection closes before any status, so there is nothing to succeed by.
  http.AnswerNext(HttpReply::Raw(""));
  EXPECT_FALSE(AddUserToGroup(server, 1, 2));
  // Neither box speaks of XML: a failed transfer is reported in place of the incomplete reply.
  EXPECT_THAT(host.boxTexts(),
              testing::AllOf(testing::SizeIs(2), testing::Each(testing::Not(HasSubstr("XML")))));
}

TEST_F(Portvane, OnlyTheRightTrustedServerGetsTheRequest) {
  // The first has a certificate for another name, the second one for the right name that is not
  // trusted.
  for (const ServerOptions& options :
       {ServerOptions{.hostNames = {"other.test"}},
        {.hostNames = {PortvaneServer::kHostName}, .trusted = false}}) {
    // Takes the place of the fixture's server for one round.
    PortvaneServer impostor(options);
    EXPECT_FALSE(AddUserToGroup(server, 1, 2));
    // The tunnel has to open before the certificate can be seen. What matters is that no request
    // follows.
    EXPECT_THAT(impostor.proxy().tunnels(), testing::SizeIs(1));
    EXPECT_THAT(impostor.http().requests(), IsEmpty());
    EXPECT_THAT(host.boxTexts().back(), HasSubstr("certificate"));
  }
}

TEST_F(Portvane, RedirectsStayInHttpsAndTheTokenAtHome) {
  PortvaneServer two({.hostNames = {PortvaneServer::kHostName, "other.test"}});
  LoopbackServer plain({.tls = false});
  // Leads both host names to the same server, so one list holds the requests to either.
  const LoopbackProxy proxy(two.http());
  // Three redirects in a row: to the same host, to another host, and from https to plain http.
  for (const std::string& location : {"/moved"s, "https://other.test/away"s, plain.url()}) {
    two.http().AnswerNext(HttpReply::Redirect(302, location));
  }
  GetAllClients(server);
  const auto requests = two.http().requests();
  // The first request and the two redirects that were followed. The third is refused, which gives
  // the one box below.
  ASSERT_EQ(requests.size(), 3U);
  // The token goes along within its own host and is left off as soon as the host changes.
  EXPECT_EQ(requests[1].Header("Authorization"), "Bearer tok");
  EXPECT_EQ(requests[2].Header("Authorization"), std::nullopt);
  EXPECT_THAT(plain.requests(), IsEmpty());
  EXPECT_THAT(host.boxes(), testing::SizeIs(1));
}

// Builds a token of three parts from its claims. The first part, "e30", is Base64 for "{}", and
// the signature is just a word.
std::string Token(const std::string& claims) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(claims.data());
  std::string payload = Base64Encode(bytes, static_cast<unsigned>(claims.size()));
  std::erase(payload, '=');
  std::ranges::replace(payload, '/', '_');
  return "e30." + payload + ".signature";
}

TEST_F(Portvane, TheSignedInUserIsTheStaffMemberWithTheTokensAddress) {
  EXPECT_EQ(GetConnectedStaffUserId(server), 0);
  EXPECT_THAT(host.messages(), ElementsAre(WindowMessage{0x80BB, 0, 0}));

  // Two near misses come first: an empty address, which a token without one must not match, and
  // one with a blank at its end. The third differs from the token in case alone, and that is
  // ignored.
  portvane.AddStaff("");
  portvane.AddStaff("ann@firm.test ");
  const int ann = portvane.AddStaff("Ann@firm.test");
  // Token, expected id, and whether a box appears. An unknown or missing address is quietly 0. An
  // address that is no string, claims that are cut off, a missing third part and a first part that
  // is no Base64 are reported.
  const std::tuple<std::string, int, bool> cases[] = {
      {Token(R"({"x":"???","email":"ann@FIRM.test"})"), ann, false},
      {Token(R"({"email":"bob@firm.test"})"), 0, false},
      {Token("{}"), 0, false},
      {Token(R"({"email":5})"), 0, true},
      {Token("{"), 0, true},
      {"e30.e30", 0, true},
      {"*.e30.", 0, true}};
  for (const auto& [token, id, complains] : cases) {
    // Boxes pile up over the loop, so only the growth in this round counts.
    const std::size_t before = host.boxes().size();
    GivePortvaneToken(host, token);
    EXPECT_EQ(GetConnectedStaffUserId(server), id) << token;
    EXPECT_EQ(host.boxes().size() - before, complains ? 1U : 0U) << token;
  }
  EXPECT_EQ(host.messages().back(), (WindowMessage{0x80BB, 0, 1}));
  EXPECT_THAT(host.boxTexts(), testing::Each(StartsWith("Error decoding JWT: ")));
}

using PortvaneSupport = LibraryTest;

TEST_F(PortvaneSupport, GuidsDifferWithinASecond) {
  // With the clock stopped, the difference between the two has to come from something other than
  // the time.
  const FrozenClock clock(1000);
  // 32 digits, four hyphens and the terminating zero.
  char first[37];
  char second[37];
  GenerateGuid(first);
  GenerateGuid(second);
  EXPECT_THAT(first, testing::MatchesRegex("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}"));
  EXPECT_STRNE(first, second);
}

TEST_F(PortvaneSupport, OnlyDevelopersLeaveProduction) {
  // Each environment's server is named after it, so the name returned tells which one was chosen.
  for (const std::string environment : {"Production", "Development", "Qa"}) {
    installation.SetTextSetting(environment + "HostwellServer", environment);
  }
  installation.SetTextSetting("QaServerPassword", "secret");
  // Chooses Qa, which has no effect until the switch below is on. Production has no password set,
  // so the result is empty and the log names the missing setting.
  host.SetProfileValue("Orbel", "DevServer", "2");
  EXPECT_EQ(GetHostwellServerName(), "Production");
  EXPECT_EQ(GetServerPasswordKVSM(), "");
  EXPECT_THAT(installation.LoggedMessages(), ElementsAre(HasSubstr("ProductionServerPassword")));

  installation.SetSwitch("EnableOrbelDev", "yes");
  EXPECT_EQ(GetServerPasswordKVSM(), "secret");
  // Both 0 and 1 mean Development, and a number outside 0 to 2 falls back to Production.
  const std::pair<const char*, const char*> cases[] = {{"-1", "Production"},
                                                       {"0", "Development"},
                                                       {"1", "Development"},
                                                       {"2", "Qa"},
                                                       {"3", "Production"}};
  for (const auto& [choice, environment] : cases) {
    host.SetProfileValue("Orbel", "DevServer", choice);
    EXPECT_EQ(GetHostwellServerName(), environment);
  }
}

TEST_F(PortvaneSupport, ThePortalIsOnFrom2013UnlessSwitchedOff) {
  installation.Start({.year = 2012});
  EXPECT_FALSE(IsClientPortalEnabled());
  installation.Start({.year = 2013});
  EXPECT_TRUE(IsClientPortalEnabled());
  // A 1 in this byte of the setup turns the portal off, even in a year that has it.
  installation.PokeSetup(817, "\1");
  EXPECT_FALSE(IsClientPortalEnabled());
}

}  // namespace
}  // namespace varnix::testkit
