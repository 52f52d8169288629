#pragma once

// Which of the host's clients are known to Portvane, and which to Ledgrove. Each index is a file in
// the module folder that all processes share. The library keys the records by client number and
// leaves the rest of them to the host.
//
// `busy` ends up true when the file could not be opened, locked, understood, read or written. A
// missing file or client is not busy.

#include <cstdint>
#include <vector>

#include "varnix/platform/api.h"

struct PortfileClientInfo {
  std::int32_t ClientNumber;
  char hostBytes[72];
};
static_assert(sizeof(PortfileClientInfo) == 76);

/// Stores a record whose number is above 0, and says whether it was written.
VARNIX_API bool AddOrUpdatePortvaneInfo(const PortfileClientInfo& client);

/// True when the file could be read. `client` is zeroed unless the number is in it.
VARNIX_API bool ReadPortvaneInfo(PortfileClientInfo& client, std::int32_t clientNumber);

/// True when a record was changed. The new number is not tested.
VARNIX_API bool ClientPortalDelete(std::int32_t clientNumber, bool& busy);
VARNIX_API bool ClientPortalRenumber(std::int32_t oldNumber, std::int32_t newNumber, bool& busy);

/// The numbers in use, ascending.
VARNIX_API std::vector<std::int32_t> GetPortvaneList(bool& busy);

VARNIX_API bool IsUserExist(std::int32_t clientNumber, bool& busy);

struct LedgroveClientInfo {
  std::int32_t ClientNumber;
  char hostBytes[28];
};
static_assert(sizeof(LedgroveClientInfo) == 32);

/// Stores a record whose number is above 0, and says whether it was written.
VARNIX_API bool AddOrUpdateLedgroveClientInfo(const LedgroveClientInfo& client);

/// The records in use, by ascending number.
VARNIX_API std::vector<LedgroveClientInfo> GetLedgroveClientInfo(bool& busy);

/// Finds a record. Without one `client` is zeroed, unless the file could not be opened.
VARNIX_API bool GetLedgroveClientInfo(LedgroveClientInfo& client, std::int32_t clientNumber,
                                      bool& busy);

/// True when a record was changed. The new number is not tested.
VARNIX_API bool DeleteLedgroveClient(std::int32_t clientNumber, bool& busy);
VARNIX_API bool LedgroveClientRenumber(std::int32_t oldNumber, std::int32_t newNumber, bool& busy);

/// Whether the program year has Ledgrove.
VARNIX_API bool IsLedgroveEnabled();
