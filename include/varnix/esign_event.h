#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 2)

/// The latest event of a signature request, as the yearly cache records store it. All zero means
/// that there is none.
struct EsignEvent {
  char envelopeGuid[37];
  char documentGuid[37];
  std::int32_t status;     ///< An `EsignStatus`.
  std::int32_t timestamp;  ///< Seconds since 1970 UTC; 0 when the portal gave no time.
};

#pragma pack(pop)

static_assert(sizeof(EsignEvent) == 82 && offsetof(EsignEvent, status) == 74);
