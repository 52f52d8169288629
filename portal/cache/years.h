#pragma once

#include <cstdint>

#include "varnix/roveder.h"

namespace varnix::portal {

/// Tax years to walk, from the newest down. There are none when `newest` lies before `oldest`.
struct YearRange {
  std::int32_t oldest, newest;
};

inline YearRange InstalledYears() {
  YearRange years{};
  g_pCVXFileDir->GetInstalledYears(&years.oldest, &years.newest);
  return years;
}

/// The years that can hold signature requests, which began in 2020.
inline YearRange EsignatureYears() { return {2020, InstalledYears().newest}; }

}  // namespace varnix::portal
