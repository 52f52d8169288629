#include "portal/forms/contacts.h"
#include "portal/forms/json.h"
#include "portal/forms/words.h"

// The order of the reads matters: where a reply breaks off, those made before are what the host
// gets.

namespace varnix::portal {
namespace {

EmailEntry EmailFrom(const Json& form) {
  EmailEntry email{.emailType = kEmailTypes.ValueOf(IdAt(form, "emailType")),
                   .emailAddress = TextAt(form, "emailAddress"),
                   .isPrimary = form.at("isPrimary").as_bool()};
  if (email.emailType == EmailType::kSpecified) {
    email.typeName = WideAt(form.at("emailType"), "name");
  }
  return email;
}

AddressEntry AddressFrom(const Json& form) {
  return {.addressType = kAddressTypes.ValueOf(IdAt(form, "addressType")),
          .addressLine1 = WideAt(form, "addressLine1"),
          .addressLine2 = WideAt(form, "addressLine2"),
          .city = WideAt(form, "city"),
          .province = kProvinces.ValueOf(IdAt(form, "stateProvince")),
          .postalCode = TextAt(form, "postalCode"),
          .country = TextAt(form.at("country"), "name")};
}

PhoneEntry PhoneFrom(const Json& form) {
  return {.phoneType = kPhoneTypes.ValueOf(IdAt(form, "phoneType")),
          .phoneNumber = TextAt(form, "phoneNumber"),
          .extension = TextAt(form, "extension"),
          .isPrimary = form.at("isPrimary").as_bool()};
}

void ReadPerson(const Json& contact, ContactInfo& record) {
  record.givenName = WideAt(contact, "givenName");
  record.familyName = WideAt(contact, "familyName");
  record.isFrench = TextAt(contact, "preferredLocale") == kFrenchLocale ? 1 : 0;
  record.isGuestdeckEnabled = contact.at("isGuestdeckEnabled").as_bool();
  record.dateOfBirth = TextAt(contact, "dateOfBirth");
}

// What both searches say of a contact.
ContactInfo SummaryOf(const Json& contact) {
  ContactInfo record{.entityType = kEntityIds.ValueOf(IdAt(contact, "entityType")),
                     .contactId = TextAt(contact, "id"),
                     .name = WideAt(contact, "fullName")};
  ReadPerson(contact, record);
  for (const Json& email : ElementsAt(contact, "emailAddresses")) {
    if (!TextAt(email, "emailAddress").empty()) record.emails.push_back(EmailFrom(email));
  }
  return record;
}

// A trust's own kind of number is not looked for.
std::string NationalIdOf(const Json& contact, EntityType type) {
  const std::string_view kind = type == EntityType::kIndividual ? "CA-SIN" : "CA-BN";
  for (const Json& identity : ElementsAt(contact, "nationalIdentitiesExpanded")) {
    if (IdAt(identity, "kind") == kind) return OptionalTextAt(identity, "identity");
  }
  return {};
}

ContactInfo ClientItem(const Json& client) {
  const Json& contact = client.at("primaryContactExpanded");
  ContactInfo record = SummaryOf(contact);
  record.clientId = TextAt(client, "id");
  record.code = WideAt(client, "code");
  record.nationalId = NationalIdOf(contact, record.entityType);
  return record;
}

ContactInfo ContactItem(const Json& contact) {
  ContactInfo record = SummaryOf(contact);
  if (contact.has_field("clientCode") && !contact.at("clientCode").is_null()) {
    record.code = WideAt(contact, "clientCode");
  }
  return record;
}

std::optional<std::int64_t> ItemCountOf(const Json& reply) {
  if (!reply.has_field("currentItemCount")) return std::nullopt;
  return IntegerOf(reply.at("currentItemCount"));
}

void ReadPage(const Json& reply, ContactInfo (*readItem)(const Json&), ContactPage& page) {
  if (ItemCountOf(reply).value_or(kPageSize) < kPageSize) page.paging = Paging::kLast;
  if (reply.has_field("nextLink") && TextAt(reply, "nextLink").empty()) page.paging = Paging::kLast;

  const Json& items = reply.at("items");
  const std::size_t count = items.as_array().size();
  if (page.paging != Paging::kLast) page.paging = count == 0 ? Paging::kLast : Paging::kMore;
  page.records.reserve(count);
  AppendEach(items, readItem, page.records);
}

}  // namespace

ContactInfo ParseContactInfo(const std::string& json) {
  return ReadReplyInto<ContactInfo>(json, [](const Json& client, ContactInfo& record) {
    record.clientId = TextAt(client, "id");
    record.contactId = IdAt(client, "primaryContact");
    record.code = WideAt(client, "code");
    record.name = WideAt(client, "name");
    const Json& contact = client.at("primaryContactExpanded");
    ReadPerson(contact, record);
    AppendEach(contact.at("emailAddresses"), EmailFrom, record.emails);
    AppendEach(contact.at("addresses"), AddressFrom, record.addresses);
    AppendEach(contact.at("phoneNumbers"), PhoneFrom, record.phones);
    record.entityType = kEntityIds.ValueOf(IdAt(contact, "entityType"));
  });
}

ContactPage ParseClientPage(const std::string& json) {
  return ReadReplyInto<ContactPage>(
      json, [](const Json& reply, ContactPage& page) { ReadPage(reply, ClientItem, page); });
}

ContactPage ParseContactPage(const std::string& json) {
  return ReadReplyInto<ContactPage>(json, [](const Json& reply, ContactPage& page) {
    if (ItemCountOf(reply) == 0) {
      page.paging = Paging::kLast;
    } else {
      ReadPage(reply, ContactItem, page);
    }
  });
}

}  // namespace varnix::portal
