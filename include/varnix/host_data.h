#pragma once

#include <cstddef>
#include <cstdint>

class CPipeClient;
class cVarnixPolicy;

#pragma pack(push, 4)

/// The record that the host owns and keeps up to date while the library runs. Its layout is the
/// host's; the unnamed stretches mean nothing to the library.
struct HostData {
  char reserved0[4];
  char userId[8];
  std::int32_t txMode;
  char reserved16[12];
  char dataPath[260];
  char reserved288[284];
  std::int32_t clientNumber;  ///< The client whose return is open.
  char reserved576[4];
  char customerCode[4];
  char customerFlag;
  char reserved585;
  char firmName[60];
  std::int16_t sdkUserMarks[3];
  char reserved652[32];
  cVarnixPolicy* policy;
  /// Made with `new`. After a fatal pipe error the library deletes it and clears this field, which
  /// is the only one that it writes.
  CPipeClient* pipeClient;
};

#pragma pack(pop)

static_assert(offsetof(HostData, userId) == 4 && offsetof(HostData, txMode) == 12);
static_assert(offsetof(HostData, dataPath) == 28 && offsetof(HostData, clientNumber) == 572);
static_assert(offsetof(HostData, customerCode) == 580 && offsetof(HostData, customerFlag) == 584);
static_assert(offsetof(HostData, firmName) == 586 && offsetof(HostData, sdkUserMarks) == 646);
static_assert(offsetof(HostData, policy) == 684 && offsetof(HostData, pipeClient) == 692);
