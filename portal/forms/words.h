/*
 * Translates enumeration values to the portal's words and back through compile-time tables. An
 * entry's index is the numeric value of its enumerator, so each table has to follow the order of
 * its enumeration. A miss in either direction yields a fallback, not an error.
 */
#pragma once

// The portal's words for the values of the exported enumerations.

#include <algorithm>
#include <array>
#include <string_view>

#include "varnix/portal_contact.h"

namespace varnix::portal {

/// One word for each value from 0 on.
template <class Enum, std::size_t N>
struct Words {
  std::array<std::string_view, N> words;
  Enum catchAll;  ///< What an unknown word is read as.

  constexpr std::string_view WordOf(Enum value, std::string_view otherwise = {}) const {
    // A value beyond the table, such as a catch-all enumerator past the last word, yields
    // `otherwise`, which is empty by default.
    const auto index = static_cast<std::size_t>(value);
    return index < N ? words[index] : otherwise;
  }

  constexpr Enum ValueOf(std::string_view word) const {
    // The first match wins: in kIdentityKinds "CA-BN" stands at 1 and 3, and would read back as 1.
    const auto found = std::ranges::find(words, word);
    return found != words.end() ? static_cast<Enum>(found - words.begin()) : catchAll;
  }
};

inline constexpr Words<EntityType, 4> kEntityIds = {
    {"CAINDIVIDUAL", "CACORPORATION", "CATRUST", "CAPARTNERSHIP"}, EntityType::kOther};
// With no catchAll given, it is value 0.
inline constexpr Words<EntityType, 4> kEntityNames = {
    {"Individual", "Corporation", "Trust", "Partnership"}};
inline constexpr Words<EntityType, 4> kIdentityKinds = {{"CA-SIN", "CA-BN", "CA-TAN", "CA-BN"}};

inline constexpr Words<EmailType, 3> kEmailTypes = {{"HOME", "WORK", "SPECIFIED"},
                                                    EmailType::kSpecified};
inline constexpr Words<PhoneType, 5> kPhoneTypes = {
    {"BUSINESS", "FAX", "HOME", "MOBILE", "SPECIFIED"}, PhoneType::kSpecified};
inline constexpr Words<AddressType, 4> kAddressTypes = {{"HOME", "BUSINESS", "SPECIFIED", "POSTAL"},
                                                        AddressType::kSpecified};
// Not alphabetical throughout: CA-SK is 9 and CA-NT 10.
inline constexpr Words<Province, 13> kProvinces = {
    {"CA-AB", "CA-BC", "CA-MB", "CA-NB", "CA-NL", "CA-NS", "CA-ON", "CA-PE", "CA-QC", "CA-SK",
     "CA-NT", "CA-NU", "CA-YT"},
    Province::kOther};

inline constexpr std::string_view kFrenchLocale = "fr-CA";

}  // namespace varnix::portal
