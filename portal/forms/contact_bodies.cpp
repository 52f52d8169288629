/*
 * Builds the JSON bodies for creating, updating, registering and searching contacts and clients.
 * Creation and update share ContactForm, which lays the client's values over a base record and
 * leaves the base's other members alone; the Form argument marks the places where the two differ.
 * The base is the portal's template for a creation, which may be empty, and the stored record for
 * an update, which must be an object. The code tables turn enum values into the portal's words.
 * The bodies are built in callbacks run by BuildBody, so parsing errors arise inside it.
 */
#include <algorithm>

#include "portal/forms/contacts.h"
#include "portal/forms/json.h"
#include "portal/forms/words.h"
#include "varnix/startup.h"

namespace varnix::portal {
namespace {

enum class Form { kCreation, kUpdate };

// With useOr set, either condition is enough: a contact enabled for one of the two decks matches.
constexpr std::string_view kEnabledContactFilter =
    R"({"useOr":true,"items":[{"by":"isGuestdeckEnabled","op":"EQ","value":true},)"
    R"({"by":"isCrewdeckEnabled","op":"EQ","value":true}]})";

// The kinds of client are in the order of the tax modules that serve them.
EntityType KindSent(EntityType type) {
  // Mode 1 gives the kind with value 0 and mode 2 the kind with value 1. Reordering EntityType
  // would change what is sent for kOther.
  return type == EntityType::kOther ? static_cast<EntityType>(g_nTxMode - 1) : type;
}

Json EntityTypeId(EntityType type) { return Text(kEntityIds.WordOf(KindSent(type))); }

Json FamilyThenGiven(const ContactInfo& client) {
  return Text(client.familyName + L", " + client.givenName);
}

// A business keeps its name in familyName; givenName stands in only when that is empty.
Json LegalName(const ContactInfo& client) {
  return Text(client.familyName.empty() ? client.givenName : client.familyName);
}

// SPECIFIED is the word for a type the user named, so only then does the name go along. For other
// words the id says it all.
Json TypeForm(std::string_view word, const std::wstring& typeName) {
  Json type = Id(word);
  if (word == "SPECIFIED") type["name"] = Text(typeName);
  return type;
}

Json EmailForm(const EmailEntry& email) {
  const std::string_view type = kEmailTypes.WordOf(email.emailType);
  // An email type without a word is sent as an empty JSON value rather than as an id with no text.
  return Object({{"emailAddress", Text(email.emailAddress)},
                 {"emailType", type.empty() ? Json() : TypeForm(type, email.typeName)},
                 {"isPrimary", Json(email.isPrimary)}});
}

Json PhoneForm(const PhoneEntry& phone) {
  return Object({{"phoneNumber", Text(phone.phoneNumber)},
                 {"extension", Text(phone.extension)},
                 {"phoneType", TypeForm(kPhoneTypes.WordOf(phone.phoneType), phone.typeName)},
                 {"isPrimary", Json(phone.isPrimary)}});
}

Json AddressForm(const AddressEntry& address) {
  const std::string_view type = kAddressTypes.WordOf(address.addressType, "HOME");
  Json form = Object({{"addressLine1", Text(address.addressLine1)},
                      {"addressLine2", Text(address.addressLine2)},
                      {"city", Text(address.city)},
                      {"postalCode", Text(address.postalCode)},
                      {"country", Id("CA")},
                      {"stateProvince", Id(kProvinces.WordOf(address.province, "SPECIFIED"))},
                      {"addressType", TypeForm(type, address.typeName)},
                      {"isMailing", Json(address.isMailing)},
                      {"isPrimary", Json(address.isPrimary)},
                      {"isTax", Json(address.isTax)}});
  // ContactInfo's entries supply the mailing, primary and tax flags; these other uses are sent as
  // false.
  for (const char* use :
       {"isPayroll", "isPrincipal", "isRegistered", "isTrading", "isUsualResidential"}) {
    form[use] = Json(false);
  }
  return form;
}

// The portal takes Canadian addresses only, and wants one of them to be the primary one.
std::vector<AddressEntry> AddressesToSend(std::vector<AddressEntry> addresses) {
  // Filtering comes before the check for a primary address. If a foreign primary address is
  // dropped and one Canadian address remains, that one becomes primary. The list is a copy, so the
  // caller's flags do not change.
  std::erase_if(addresses, [](const AddressEntry& address) { return address.country != "Canada"; });
  if (!addresses.empty() && std::ranges::none_of(addresses, &AddressEntry::isPrimary)) {
    addresses.front().isPrimary = true;
  }
  return addresses;
}

void SetPersonalNames(Json& contact, const ContactInfo& client, Form form) {
  contact["givenName"] = Text(client.givenName);
  contact["familyName"] = Text(client.familyName);
  contact["displayAsFormat"]["id"] = Text("FAMILYGIVEN");
  // An update writes the composed names as well, since the stored record still holds those made
  // from the old ones. For Ann Roy, fullName becomes "Ann Roy" and displayAs "Roy, Ann".
  if (form == Form::kUpdate) {
    contact["fullName"] = Text(client.givenName + L' ' + client.familyName);
    contact["displayAs"] = FamilyThenGiven(client);
  }
}

void SetBusinessNames(Json& contact, const ContactInfo& client) {
  contact["fullName"] = LegalName(client);
  contact["displayAsFormat"]["id"] = Text("FULLNAME");
  // For a corporation givenName holds the trade name, and an empty one is not sent. Other kinds of
  // business do not get this member.
  if (client.entityType == EntityType::kCorporation && !client.givenName.empty()) {
    contact["doingBusinessAs"] = Text(client.givenName);
  }
}

// An update sends an empty list too, which clears the portal's.
void SetLists(Json& contact, const ContactInfo& client, Form form) {
  // On a creation an empty list is skipped, so whatever the template has under that key stays.
  const auto setList = [&](const char* key, Json list) {
    if (form == Form::kUpdate || list.size() != 0) contact[key] = std::move(list);
  };
  // Set without the test above, so an empty list of emails is sent on a creation too.
  contact["emailAddresses"] = ArrayOf(client.emails, EmailForm);
  setList("addresses", ArrayOf(AddressesToSend(client.addresses), AddressForm));
  setList("phoneNumbers", ArrayOf(client.phones, PhoneForm));
}

Json ContactForm(Json contact, const ContactInfo& client, Form form) {
  // The first identity is changed in place. Only its kind and number are set, so its other members
  // and any further identities stay as the base had them.
  Json& identity = contact["nationalIdentitiesExpanded"][0];
  identity["kind"]["id"] = Text(NationalIdentityKind(client.entityType));
  identity["identity"] = Text(client.nationalId);
  contact["entityType"]["id"] = EntityTypeId(client.entityType);
  contact["entityType"]["name"] = Text(kEntityNames.WordOf(client.entityType));
  contact["clientCode"] = Text(client.code);
  // Only the value 1 means French; any other value sends en-CA.
  contact["preferredLocale"] = Text(client.isFrench == 1 ? kFrenchLocale : "en-CA");
  contact["dateOfBirth"] = Text(client.dateOfBirth);
  // These members are set only for a new contact. An update keeps what the portal has for them.
  if (form == Form::kCreation) {
    contact["country"]["id"] = Text("CA");
    contact["country"]["name"] = Text("Canada");
    contact["socialMedia"] = Json::array();
  }
  // Only kIndividual has personal names; each other kind, kOther included, is named as a business.
  if (client.entityType == EntityType::kIndividual) {
    SetPersonalNames(contact, client, form);
  } else {
    SetBusinessNames(contact, client);
  }
  SetLists(contact, client, form);
  return contact;
}

// An update puts the whole record back, so a body that is not an object must not serve as its
// base: the result would hold only the members set here. Creation uses Parse directly and has no
// such check.
Json FetchedRecord(const std::string& json) {
  Json record = Parse(json);
  if (!record.is_object()) throw web::json::json_exception("not an object");
  return record;
}

// The two searches differ in one member, passed as key and value. Paging is the caller's task:
// each call builds the body for the one page asked for.
Body SearchBody(int page, const char* key, const Json& value) {
  return BuildBody([&] {
    return Object(
        {{"pagingDataRequest", Object({{"itemsPerPage", kPageSize}, {"pageIndex", page}})},
         {"excludeCount", Json(true)},
         {key, value}});
  });
}

}  // namespace

// Also used outside this code as the last part of the identity's path, so the path and the bodies
// name the same kind for a client.
std::string_view NationalIdentityKind(EntityType type) {
  return kIdentityKinds.WordOf(KindSent(type));
}

Body NewContactBody(const std::string& base, const ContactInfo& client) {
  return BuildBody([&] { return ContactForm(Parse(base), client, Form::kCreation); });
}

Body NewClientBody(const std::string& base, const ContactInfo& client) {
  return BuildBody([&] {
    // The tax mode decides the form of the name here, not the client's entity type as in
    // ContactForm.
    const bool personal = g_nTxMode == 1;
    Json form = Parse(base);
    form["name"] = personal ? FamilyThenGiven(client) : LegalName(client);
    form["nameFormat"]["id"] = Text(personal ? "FAMILYGIVEN" : "FULLNAME");
    form["code"] = Text(client.code);
    // client.contactId must already be set, which is why CreateRecords makes the contact first.
    form["primaryContact"]["id"] = Text(client.contactId);
    return form;
  });
}

Body UpdatedContactBody(const std::string& base, const ContactInfo& client) {
  return BuildBody([&] { return ContactForm(FetchedRecord(base), client, Form::kUpdate); });
}

Body InactiveClientBody(const std::string& base) {
  return BuildBody([&] {
    Json form = FetchedRecord(base);
    // Only the status id changes; the rest of the fetched record goes back as it came.
    form["status"]["id"] = Text("INACTIVE");
    return form;
  });
}

Body NationalIdentityBody(std::string_view identity) {
  return BuildBody([&] { return Object({{"identity", Text(identity)}}); });
}

Body RegistrationBody(const ContactInfo& client) {
  return BuildBody([&] {
    Json contact = client.entityType == EntityType::kIndividual
                       ? Object({{"givenName", Text(client.givenName)},
                                 {"familyName", Text(client.familyName)}})
                       : Object({{"fullName", Text(client.familyName)}});
    contact["emailAddress"] = Text(GetPrimaryEmail(client));
    contact["nationalIdentityKind"] = Text(NationalIdentityKind(client.entityType));
    // A missing number is left out instead of being sent as an empty text.
    if (!client.nationalId.empty()) contact["nationalIdentity"] = Text(client.nationalId);
    return Data({{"clientContact", contact},
                 {"applicationClientId", Text(client.code)},
                 {"taxYear", g_nCurrentYear},
                 {"entityType", EntityTypeId(client.entityType)}});
  });
}

Body ClientSearchBody(int page) {
  return SearchBody(
      page, "expand",
      Text("primaryContactExpanded,primaryContactExpanded.nationalIdentitiesExpanded"));
}

// The filter travels as a text that holds JSON, not as an object.
Body EnabledContactSearchBody(int page) {
  return SearchBody(page, "filterSearchSort", Object({{"filter", Text(kEnabledContactFilter)}}));
}

}  // namespace varnix::portal
