#pragma once

// A portal client and its primary contact. Narrow texts are UTF-8.

#include <cstdint>
#include <string>
#include <vector>

#include "varnix/platform/api.h"

/// `kOther` is sent as the kind that the running tax module serves.
enum class EntityType : std::int32_t { kIndividual, kCorporation, kTrust, kPartnership, kOther };

/// An entry of the type `kSpecified` names its type in `typeName`.
enum class EmailType : std::int32_t { kHome, kWork, kSpecified };
enum class PhoneType : std::int32_t { kBusiness, kFax, kHome, kMobile, kSpecified };
enum class AddressType : std::int32_t { kHome, kBusiness, kSpecified, kPostal };

enum class Province : std::int32_t {
  kAlberta,
  kBritishColumbia,
  kManitoba,
  kNewBrunswick,
  kNewfoundlandAndLabrador,
  kNovaScotia,
  kOntario,
  kPrinceEdwardIsland,
  kQuebec,
  kSaskatchewan,
  kNorthwestTerritories,
  kNunavut,
  kYukon,
  kOther,
};

struct EmailEntry {
  EmailType emailType{};
  std::string emailAddress;
  std::wstring typeName;
  bool isPrimary = false;
};

struct PhoneEntry {
  PhoneType phoneType{};
  std::string phoneNumber;
  std::string extension;
  std::wstring typeName;
  bool isPrimary = false;
};

struct AddressEntry {
  AddressType addressType{};
  std::wstring addressLine1;
  std::wstring addressLine2;
  std::wstring city;
  Province province{};
  std::string postalCode;
  std::string country;  ///< Only an address in "Canada" is sent to the portal.
  std::wstring typeName;
  bool isPrimary = false;
  bool isMailing = false;
  bool isTax = false;
};

struct ContactInfo {
  EntityType entityType{};
  std::string contactId;
  std::string clientId;
  std::wstring code;        ///< The host's code for the client.
  std::wstring name;        ///< As the portal shows it; never sent.
  std::wstring givenName;   ///< A corporation's operating name.
  std::wstring familyName;  ///< The legal name of all but an individual.
  std::vector<EmailEntry> emails;
  std::int32_t isFrench = 0;        ///< Exactly 1 for French.
  std::string nationalId;           ///< Social insurance, business or trust account number.
  bool isGuestdeckEnabled = false;  ///< For a new client, the wish for that access.
  std::vector<AddressEntry> addresses;
  std::vector<PhoneEntry> phones;
  std::string dateOfBirth;
  std::string hostText;   ///< The host's own.
  bool inactive = false;  ///< Has a new client created inactive.
};

/// The first address that is marked primary, else the first of all, else the empty text.
VARNIX_API std::string GetPrimaryEmail(const ContactInfo& contact);
