#pragma once

// Clients and contacts as the portal writes them. A `base` is the JSON text of a template or a
// record that the portal sent: what a body does not set goes back as it came.

#include <string>
#include <string_view>
#include <vector>

#include "portal/client/body.h"
#include "varnix/portal_contact.h"

namespace varnix::portal {

inline constexpr int kPageSize = 1000;

std::string_view NationalIdentityKind(EntityType type);

Body NewContactBody(const std::string& base, const ContactInfo& client);
Body NewClientBody(const std::string& base, const ContactInfo& client);

/// These two replace the portal's record, so there is no body unless `base` is an object.
Body UpdatedContactBody(const std::string& base, const ContactInfo& client);
Body InactiveClientBody(const std::string& base);

Body NationalIdentityBody(std::string_view identity);
Body RegistrationBody(const ContactInfo& client);

/// Pages count from 1. The second search is for the contacts with Guestdeck or Crewdeck access.
Body ClientSearchBody(int page);
Body EnabledContactSearchBody(int page);

/// What a page of a search says about the next.
enum class Paging {
  kMore,
  kLast,
  kBroken,  ///< It has no items, yet does not end the search: asking on might never end.
};

struct ContactPage {
  std::vector<ContactInfo> records;
  Paging paging = Paging::kBroken;
};

/// Each reads as far as the reply has the expected form. A page drops the record that it broke in.
ContactInfo ParseContactInfo(const std::string& json);
ContactPage ParseClientPage(const std::string& json);
ContactPage ParseContactPage(const std::string& json);

}  // namespace varnix::portal
