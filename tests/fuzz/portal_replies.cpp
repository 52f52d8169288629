// Every reader of the portal's replies, the bodies that are built on replies, and the token
// decoder.

#include "frame/base64.h"
#include "portal/forms/common.h"
#include "portal/forms/contacts.h"
#include "portal/forms/envelopes.h"
#include "portal/forms/filehall.h"
#include "portal/forms/json.h"
#include "portal/forms/links.h"
#include "tests/fuzz/fuzz_target.h"
#include "varnix/portal_session.h"

// Nothing here is guarded, so an exception that a reader lets out is a finding too.
void varnix::testkit::Fuzz(std::string_view input, Installation&) {
  using namespace portal;
  const std::string reply(input);
  ReadBareText(reply);
  ReadDataId(reply);
  ParseContactInfo(reply);
  ReadProjects(reply);
  ReadIsContributor(reply, "k");
  ReadSideId(reply, "MARRIAGE_B");
  ReadNewRelationshipSide(reply);
  ReadDocuments(reply);
  ReadDocumentYears(reply);
  ReadTemplateNames(reply);
  ReadQuestionnaire(reply);
  ReadDocumentName(reply);
  Require(ReadNewEnvelope(reply).envelopeGuid[36] == '\0');
  Require(ReadEnvelope(reply).documentGuid[36] == '\0');
  Require(!ReadIsUnrelated(reply, "k") || ReadRelationshipId(reply, "k").empty());

  for (const ContactPage& page : {ParseClientPage(reply), ParseContactPage(reply)}) {
    Require(page.paging != Paging::kBroken || page.records.empty());
  }

  const ContactInfo client{.givenName = L"Zoé", .addresses = {{.country = "Canada"}}};
  for (const Body& body : {NewContactBody(reply, client), NewClientBody(reply, client),
                           UpdatedContactBody(reply, client), InactiveClientBody(reply),
                           RewriteFiscalYear(reply, {"start", "end", "today"}).body}) {
    Require(!body || Parse(body->bytes).is_object());
  }

  IsMFAEnable(reply, "", 0);
  IsMFAEnable("header." + frame::EncodeBase64(input), "", 0);
}
