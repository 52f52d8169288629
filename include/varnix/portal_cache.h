#pragma once

// The local files that tie the host's client numbers to portal clients and, for each tax year, to
// their signature requests. All processes on the data root share them, and nothing is remembered
// between calls. A file of an older version is upgraded by the first access.
//
// `failed` ends up true when a file could not be opened, locked, understood, read or written. A
// year without a file has no data, which is no failure.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "varnix/esign_event.h"
#include "varnix/platform/api.h"

struct OrbelClientInfo {
  std::int32_t clientNumber;
  char hostText[25];
  char portalClientId[64];
  char officerLink[60];  ///< Not empty in the record of a corporation's signing officer.
  char hostBytes[15];
};
static_assert(sizeof(OrbelClientInfo) == 168 && offsetof(OrbelClientInfo, officerLink) == 93);

#pragma pack(push, 2)

struct OrbelYearlyDataT1 {
  std::int32_t clientNumber;
  EsignEvent slots[6];
  char hostBytes[738];
};
static_assert(sizeof(OrbelYearlyDataT1) == 1234 && offsetof(OrbelYearlyDataT1, hostBytes) == 496);

#pragma pack(pop)

struct OrbelYearlyDataT2 {
  std::int32_t clientNumber;
  EsignEvent slots[6];
  char hostBytes[164];
};
static_assert(sizeof(OrbelYearlyDataT2) == 660 && offsetof(OrbelYearlyDataT2, hostBytes) == 496);

/// A client with its data of one year, which is all zero when there is none.
struct OrbelClientInfoT1Ex {
  OrbelClientInfo clientInfo;
  OrbelYearlyDataT1 yearlyData;
};

struct OrbelClientInfoT2Ex {
  OrbelClientInfo clientInfo;
  OrbelYearlyDataT2 yearlyData;
};

/// The two records that a corporation's client number may have.
struct OrbelClientInfoT2 {
  OrbelClientInfo corporation;
  OrbelClientInfo officer;
  bool hasCorporation;
  bool hasOfficer;
};

/// Stores a record whose number is above 0, and says whether it was written. Outside T1, records
/// that differ in `officerLink` are different records.
VARNIX_API bool AddOrUpdateOrbelClientInfo(const OrbelClientInfo& client);

/// The same for a year, whose folder must exist. Each change also refreshes the user's backup.
VARNIX_API bool AddOrUpdateOrbelYearlyDataT1(const OrbelYearlyDataT1& data, std::int16_t year);
VARNIX_API bool AddOrUpdateOrbelYearlyDataT2(const OrbelYearlyDataT2& data, std::int16_t year);

/// Every record in use, in file order.
VARNIX_API std::vector<OrbelClientInfo> GetOrbelClientInfo(bool& failed);
VARNIX_API std::vector<OrbelYearlyDataT1> GetOrbelYearlyDataT1(std::int16_t year, bool& failed);
VARNIX_API std::vector<OrbelYearlyDataT2> GetOrbelYearlyDataT2(std::int16_t year, bool& failed);

/// Finds the first record with a number. Without one the caller's record is zeroed, unless the file
/// is missing or could not be opened.
VARNIX_API bool GetOrbelClientInfo(OrbelClientInfo& client, std::int32_t clientNumber,
                                   bool& failed);
VARNIX_API bool GetOrbelYearlyDataT1(OrbelYearlyDataT1& data, std::int32_t clientNumber,
                                     std::int16_t year, bool& failed);
VARNIX_API bool GetOrbelYearlyDataT2(OrbelYearlyDataT2& data, std::int32_t clientNumber,
                                     std::int16_t year, bool& failed);

/// Every client in file order, each with its data of `year`.
VARNIX_API std::vector<OrbelClientInfoT1Ex> GetOrbelClientInfoT1Ex(std::int16_t year, bool& failed);
VARNIX_API std::vector<OrbelClientInfoT2Ex> GetOrbelClientInfoT2Ex(std::int16_t year, bool& failed);

VARNIX_API OrbelClientInfoT2 GetOrbelClientInfoT2(std::int32_t clientNumber, bool& failed);

/// Removes a client's own record or its officer's, and its data of the installed years from 2020
/// on. Every file is tried; one that exists but lacks the client counts as a failure.
VARNIX_API void DeleteOrbelClient(std::int32_t clientNumber, bool officer, bool& failed);

/// Gives a client a new number, whether or not that is free, in the client file and in every
/// installed year. Failures count as for `DeleteOrbelClient`.
VARNIX_API void OrbelClientRenumber(std::int32_t oldNumber, std::int32_t newNumber, bool& failed);

/// Whether this process has met a yearly file with a damaged header, the current year's included.
VARNIX_API bool IsOrbelYearlyDataCorrupted();
