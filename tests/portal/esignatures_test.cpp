/*
 * Checks the e-signature calls against scripted HTTP replies and local yearly records. Replies are
 * used up in the order given, and a new script also restarts the log of sent requests, so a script
 * doubles as the expected sequence of calls. The first fixture turns replies into an envelope's
 * stored bytes. The second writes status slots to disk and then watches which envelopes are
 * revoked. Both use the shared failed flag, which has to be checked before the next call
 * overwrites it.
 */
#include <fmt/format.h>

#include "testkit/builders/record_files.h"
#include "tests/portal/portal_test.h"

namespace varnix::testkit {
namespace {

using platform::Answer;
using testing::Pair;

constexpr HWND kOwner{77};
constexpr int kTime = 1'614'834'367;  // 2021-03-04 05:06:07 UTC
// With true as the last argument the upload follows the client lookup directly, even though the
// email is empty. Signers built with false go through the access steps first.
const HttpReply kSigner = {200, ClientJson("c", "C", ContactMembers("kc", "", true))};

// The expected bytes of an event: two 37-byte texts, each with room for a 36-character guid and
// one byte more, then the status and the time.
std::string Stored(const std::string& envelope, const std::string& document, int status, int time) {
  return Padded(envelope, 37) + Padded(document, 37) + Le32(status) + Le32(time);
}

class PortalSignatures : public PortalTest {
 protected:
  // The request names this file as C:\Data\T183.pdf, so it must exist before any upload. Its four
  // bytes reappear in the expected form body.
  PortalSignatures() { WriteBytes(installation.data() / "T183.pdf", "%PDF"); }

  // Leaves failed as the call set it. The upload is named after the separate Décl.pdf argument,
  // not after the file on disk.
  std::string Request(std::deque<HttpReply> script) {
    Script(std::move(script));
    return StoredForm(
        RequestOrbelEsignature("c", "C:\\Data\\T183.pdf", L"Décl.pdf", 30, 2024, kOwner, failed));
  }

  // The status and time of an envelope whose events are these pairs of a word and a time.
  std::pair<int, int> Latest(const std::vector<std::pair<std::string, std::string>>& events) {
    std::vector<std::string> list;
    for (const auto& [word, time] : events) {
      // Doubled braces are literal ones to fmt. The word and time go in unchecked, which lets a
      // test pass malformed values.
      list.push_back(fmt::format(R"({{"event":"{}","timestamp":"{}"}})", word, time));
    }
    Script(
        {{200, fmt::format(R"({{"guid":"e","status":"x","events":[{}]}})", fmt::join(list, ","))}});
    const EsignEvent latest = GetOrbelEsignatureLastEvent("e", failed);
    return {int{latest.status}, int{latest.timestamp}};
  }
};

TEST_F(PortalSignatures, SendsThePdfAndReturnsTheEnvelopesFirstEvent) {
  const std::string events =
      R"("events":[{"event":"pending","timestamp":"2021-03-04T05:06:07Z"},{}])";
  // The reply appends "cut" to these 36 characters, and the stored guid must end before it.
  const std::string guid(36, 'e');
  EXPECT_EQ(Request({kSigner,
                     {201, R"({"guid":")" + guid + R"(cut","documents":[{"guid":"d"}],)" + events +
                               "}"}}),
            Stored(guid, "d", 2, kTime));
  EXPECT_FALSE(failed);
  EXPECT_THAT(
      Sent(),
      ElementsAre(GetClient("c"),
                  "POST ~/v1/signature/client/c/year/2024/request?expirationDays=30&product=T1"));
  EXPECT_EQ(BodyOf(1), UploadForm("Décl.pdf", "application/pdf", "%PDF"));

  // The reminder is set in days and sent in hours: 7 * 24 = 168. This reply has events but no
  // documents, and then the event is not taken over: status and time stay 0.
  installation.Start({.module = 4});
  installation.SetSwitch("EnableOrbelDev", "yes");
  host.SetProfileValue("Orbel", "DevServer", "3");
  host.SetProfileValue("Orbel", "Reminder", "7");
  EXPECT_EQ(Request({kSigner, {201, R"({"guid":"e",)" + events + "}"}}), Stored("e", "", 0, 0));
  EXPECT_THAT(Sent().at(1),
              testing::EndsWith("?expirationDays=30&product=T5013&reminderPeriod=168"));

  // Only the status differs in kind from a success here: a 200 instead of a 201 is a failure, and
  // the guid in its body is ignored.
  EXPECT_EQ(Request({kSigner, {200, R"({"guid":"e"})"}}), Stored("", "", 0, 0));
  EXPECT_TRUE(failed);
  EXPECT_THAT(host.boxes(), IsEmpty());
}

TEST_F(PortalSignatures, GivesTheSignerGuestdeckAccessOrSaysWhyNot) {
  const auto signer = [](const char* email, const char* givenName) {
    return HttpReply{200, ClientJson("c", "C", ContactMembers("kc", email, false, givenName))};
  };
  const HttpReply whole = signer("a@r.test", "Ann");
  Request({whole, ContactWith("b@r.test"), {201}, {201}});
  EXPECT_FALSE(failed);
  EXPECT_EQ(Sent().at(2), "POST ~/v1/filehall/legacy/clients");

  const std::string because = "Guestdeck access could not be enabled because the Orbel client ";
  const std::string correct = ".\n\nPlease correct this in Orbel and try again.";
  const std::string later =
      "Guestdeck access could not be enabled at this time.\n\nPlease try again later.";
  // Each script holds exactly the replies that should be used, so the size check below proves that
  // nothing is sent after the failing step. Missing details stop after one request, a duplicate
  // address after two and a refused registration after three.
  const std::pair<std::deque<HttpReply>, std::string> cases[] = {
      {{signer("", "")},
       because + "is missing an email address, and either the first or last name" + correct},
      {{signer("", "Ann")}, because + "does not have an email address" + correct},
      {{signer("a@r.test", "")},
       because + "does not have both a first name and a last name" + correct},
      {{whole, ContactWith("a@r.test")},
       "Error enabling Guestdeck access. The email address must be unique."},
      {{whole, ContactWith("b@r.test"), {500}}, later},
      {{whole, {500}}, later},
  };
  for (const auto& [script, text] : cases) {
    EXPECT_EQ(Request(script), Stored("", "", 0, 0));
    EXPECT_TRUE(failed);
    EXPECT_EQ(Sent().size(), script.size());
    EXPECT_EQ(host.boxTexts().back(), text);
  }
  installation.Start({.language = 'F'});
  Request({whole, {500}});
  // Six boxes from the cases above and one from the French run; restarting the installation does
  // not clear them.
  ASSERT_EQ(host.boxes().size(), 7U);
  const auto box = host.boxes().back();
  EXPECT_EQ(box.caption, "Activer l'acc\xE8s au Guestdeck");
  EXPECT_TRUE(box.owner == kOwner && box.icon == platform::Icon::kError);
}

TEST_F(PortalSignatures, TheLatestEventWinsAndASignatureWinsATie) {
  const std::string t = "2021-03-04T05:06:07Z";
  // The fraction and the offset do not count: this reads as 05:06:17, ten seconds after kTime,
  // hence kTime + 10 below.
  const std::string later = "2021-03-04T05:06:17.5-05:00";
  // Signed and declined share the latest time, and signed (7) wins although declined is listed
  // after it. In the next line a later revocation (3) still beats an earlier signature.
  EXPECT_THAT(Latest({{"viewed", t}, {"signed", later}, {"declined", later}}), Pair(7, kTime + 10));
  EXPECT_THAT(Latest({{"signed", t}, {"revoked", later}, {"viewed", t}}), Pair(3, kTime + 10));
  EXPECT_THAT(Latest({{"viewed", t}, {"declined", t}}), Pair(6, kTime));

  // The position of a word in the list is its expected status, so the order matters. "Signed" with
  // a capital is not recognised and gives 0, yet its time is kept.
  int code = 0;
  for (const char* word : {"Signed", "uploading", "pending", "revoked", "viewed", "expired",
                           "declined", "signed", "agreed", "reviewed", "retrieved"}) {
    EXPECT_THAT(Latest({{word, t}}), Pair(code++, kTime));
  }
  // An event with an unusable time is dropped whole, status included. The cases are a missing
  // zone, month 13, a space for the T, an empty text, one second before 1970 and one second past
  // the largest signed 32-bit time.
  for (const char* time : {"2021-03-04T05:06:07", "2021-13-04T05:06:07Z", "2021-03-04 05:06:07Z",
                           "", "1969-12-31T23:59:59Z", "2038-01-19T03:14:08Z"}) {
    EXPECT_THAT(Latest({{"viewed", time}}), Pair(0, 0)) << time;
  }
}

TEST_F(PortalSignatures, ASignedEnvelopeNeedsNoEventsAndAnyOtherHasTheLastComment) {
  // Starts with a comma because each reply puts its own "signed" member in front of it.
  const std::string rest = R"(,"guid":"e","status":"signed","documents":[{"guid":"d"}],"events":[
      {"event":"agreed","timestamp":"1970-01-01T00:00:09Z","comment":"first"},
      {"event":"viewed","timestamp":"none","comment":"Reçu"},{"timestamp":"","comment":null}]})";
  Script(
      {{200, R"({"signed":"2021-03-04T05:06:07Z")" + rest}, {200, R"({"signed":"soon")" + rest}});
  EsignEventWithComment latest = GetOrbelEsignatureLastEvent("e", failed);
  // A readable "signed" time decides alone: status 7 at that time, with the events and their
  // comments left out.
  EXPECT_EQ(StoredForm<EsignEvent>(latest), Stored("e", "d", 7, kTime));
  EXPECT_EQ(latest.comment, L"");
  latest = GetOrbelEsignatureLastEvent("e", failed);
  // "soon" is no time, so the events count: agreed (8) at second 9. The comment comes from the
  // viewed event even though its time is unreadable, and the null after it does not erase it.
  EXPECT_EQ(StoredForm<EsignEvent>(latest), Stored("e", "d", 8, 9));
  EXPECT_EQ(latest.comment, L"Reçu");
  EXPECT_EQ(Sent().at(0), "GET ~/v1/signature/envelopes/e");
}

TEST_F(PortalSignatures, ReadsADocumentsName) {
  Script({{200, R"({"name":"Décl.pdf"})"}});
  EXPECT_EQ(GetOrbelEsignatureDocumentName("d", failed), L"Décl.pdf");
  EXPECT_THAT(Sent(), ElementsAre("GET ~/v1/signature/documents/d/status"));
}

// Fixture for the calls that walk through a client's years on disk. Tests store statuses first and
// then compare the revocations sent.
class PortalSignatureWalks : public PortalTest {
 protected:
  static constexpr int kClient = 12;

  // The client's record of a year. The envelope in the first slot of 2024 is "2024-0".
  void Store(int year, const std::vector<int>& statuses) {
    // The client number comes first, then one slot for each status. Year and slot make up the
    // envelope's name, so the request log shows the order of the walk.
    std::string record = Le32(kClient);
    for (std::size_t slot = 0; slot < statuses.size(); ++slot) {
      record += Stored(fmt::format("{}-{}", year, slot), "", statuses[slot], 0);
    }
    fs::create_directories(installation.module() / std::to_string(year));
    const auto taxYear = static_cast<std::int16_t>(year);
    // g_nTxMode picks the record type, so the module has to be started before this. A failed
    // ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(g_nTxMode == 1
                    ? AddOrUpdateOrbelYearlyDataT1(RecordFrom<OrbelYearlyDataT1>(record), taxYear)
                    : AddOrUpdateOrbelYearlyDataT2(RecordFrom<OrbelYearlyDataT2>(record), taxYear));
  }

  // Both records carry the same client number. Call this before Store, which chooses its record
  // type by the running module.
  void StoreCorporationWithOfficer() {
    installation.Start({.module = 2});
    for (const auto& record :
         {ClientRecord(kClient, "corp"), ClientRecord(kClient, "boss", "link")}) {
      ASSERT_TRUE(AddOrUpdateOrbelClientInfo(RecordFrom<OrbelClientInfo>(record)));
    }
  }

  bool HasOfficer() {
    // A local flag, so that looking up the officer does not disturb the failed flag under test.
    bool unreadable = false;
    return GetOrbelClientInfoT2(kClient, unreadable).hasOfficer;
  }

  static std::string Revocation(const std::string& envelope) {
    return "PATCH ~/v1/signature/envelopes/" + envelope + "/status/revoked";
  }
};

TEST_F(PortalSignatureWalks, OnlySomeStatusesAreOutstandingAndOnlySince2020) {
  Store(2019, {2});
  // Set beforehand to show that the call clears it. The pending envelope of 2019 is not found
  // because the walk stops at 2020.
  failed = true;
  EXPECT_FALSE(HasOrbelEsignaturePendingRequests(kClient, failed));
  EXPECT_FALSE(failed);

  std::vector<int> outstanding;
  for (int status = -1; status <= 12; ++status) {
    // The status sits in the sixth slot, which shows that the last one is looked at too. The range
    // runs past the known statuses at both ends.
    Store(2020, {0, 0, 0, 0, 0, status});
    if (HasOrbelEsignaturePendingRequests(kClient, failed)) outstanding.push_back(status);
  }
  EXPECT_THAT(outstanding, ElementsAre(1, 2, 4, 8, 9, 10, 11));
  EXPECT_THAT(server.requests(), IsEmpty());
}

TEST_F(PortalSignatureWalks, RevokesNewestYearFirstAfterOneQuestion) {
  Store(2024, {2, 2, 2, 2, 2, 2});
  Store(2022, {7, 4});
  host.AnswerNextBox(Answer::kNo);
  // The result is 7 after a No and 6 after a Yes; 6 is also returned when no question is asked.
  EXPECT_EQ(RevokeAllOrbelEsignatureRequests(kClient, true, kOwner, failed), 7);
  EXPECT_THAT(Sent(), IsEmpty());

  Script(std::deque(7, HttpReply{200}));
  host.AnswerNextBox(Answer::kYes);
  EXPECT_EQ(RevokeAllOrbelEsignatureRequests(kClient, true, kOwner, failed), 6);
  EXPECT_FALSE(failed);
  // Within a year slots 0, 2 and 4 go before 1, 3 and 5. The signed envelope in slot 0 of 2022 is
  // skipped.
  EXPECT_THAT(Sent(), ElementsAre(Revocation("2024-0"), Revocation("2024-2"), Revocation("2024-4"),
                                  Revocation("2024-1"), Revocation("2024-3"), Revocation("2024-5"),
                                  Revocation("2022-1")));
  ASSERT_EQ(host.boxes().size(), 2U);
  const auto box = host.boxes()[0];
  EXPECT_EQ(box.caption, "Outstanding e-signature requests");
  EXPECT_EQ(box.text,
            "The client has outstanding e-signature requests. These will be revoked for all tax "
            "years.\n\nDo you wish to continue?");
  EXPECT_TRUE(box.buttons == platform::Buttons::kYesNo && box.defaultsToNo && box.owner == kOwner);
}

TEST_F(PortalSignatureWalks, AFailedStepIsNotHiddenByTheLaterOnes) {
  Store(2024, {2});
  Store(2022, {2});
  Script({{500}, {200}});
  EXPECT_EQ(RevokeAllOrbelEsignatureRequests(kClient, false, kOwner, failed), 6);
  EXPECT_TRUE(failed);
  EXPECT_EQ(Sent().size(), 2U);

  // The 2024 record can no longer be opened, but the walk goes on to 2022. That envelope is
  // revoked a second time because a successful revocation leaves the local status as it was.
  const ScopedFault unreadable({.calls = kOpens, .path = "/2024/", .times = kAlways});
  Script({{200}});
  EXPECT_EQ(RevokeAllOrbelEsignatureRequests(kClient, false, kOwner, failed), 6);
  EXPECT_TRUE(failed);
  EXPECT_THAT(Sent(), ElementsAre(Revocation("2022-0")));
  EXPECT_TRUE(HasOrbelEsignaturePendingRequests(kClient, failed));
  EXPECT_TRUE(failed);
  EXPECT_THAT(host.boxes(), IsEmpty());
}

TEST_F(PortalSignatureWalks, UnlinkingAnOfficerRevokesThenUnlinksThenForgets) {
  StoreCorporationWithOfficer();
  Store(2024, {0, 0, 2, 2, 2, 2});
  host.AnswerNextBox(Answer::kNo);
  EXPECT_EQ(DeleteOrbelSigningOfficerClient(kClient, kOwner, failed), 7);
  EXPECT_TRUE(HasOfficer() && Sent().empty());
  EXPECT_EQ(host.boxes().at(0).caption, "Remove (unlink) signing officer");

  host.AnswerNextBox(Answer::kYes);
  // Four revocations, two client lookups, the list of relationships and its deletion. The last
  // reply is a 500, yet failed stays false and the officer is forgotten locally.
  Script({{200},
          {200},
          {200},
          {200},
          {200, ClientJson("boss")},
          {200, ClientJson("corp")},
          {200, R"({"items":[{"id":"r","contact":{"id":"kcorp"}}]})"},
          {500}});
  EXPECT_EQ(DeleteOrbelSigningOfficerClient(kClient, kOwner, failed), 6);
  EXPECT_FALSE(failed || HasOfficer());
  // A corporation's slots are walked in another order than above: 2, 5, 3, 4.
  EXPECT_THAT(Sent(), ElementsAre(Revocation("2024-2"), Revocation("2024-5"), Revocation("2024-3"),
                                  Revocation("2024-4"), GetClient("boss"), GetClient("corp"),
                                  testing::_, "DELETE ~/v1/contacts/kboss/relationships/r"));
}

TEST_F(PortalSignatureWalks, AnOfficerWhoseRevocationFailedIsUnlinkedAndReported) {
  StoreCorporationWithOfficer();
  Store(2024, {2});
  // This setting skips the question. No replies are scripted, so the revocation fails; failed
  // reports it, but the officer is removed all the same.
  host.SetProfileValue("Client list", "SuppressConfirmDelete", "1");
  EXPECT_EQ(DeleteOrbelSigningOfficerClient(kClient, kOwner, failed), 6);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(HasOfficer());
  EXPECT_EQ(Sent().at(0), Revocation("2024-0"));
  EXPECT_THAT(host.boxes(), IsEmpty());
}

}  // namespace
}  // namespace varnix::testkit
