#pragma once

// What the batch dialog takes from the host's resources.

#include "varnix/platform/resources.h"

namespace varnix::services {

inline constexpr unsigned kBatchTemplate = 209;

enum BatchControl {
  kLogList = 1073,
  kAtomicBar = 1084,
  kHelpButton = 1123,
  kSaveButton = 1154,
  kFirstStatusLine = 1223,
  kBatchBar = 1227,
  kCounter = 1228,
  kPrintButton = 1239,
  kInterruptButton = 1361,
  kBatchLabel = 1955,
  kBanner = 0xFFFF,
};

enum BatchBitmap {
  kInterruptBitmap = 234,
  kHelpBitmap = 659,
  kPrintBitmap = 660,
  kSaveBitmap = 689,
  kDoneBitmap = 701,
};

/// The colour that stands for none in those bitmaps.
inline constexpr platform::Colour kTransparent = platform::Rgb(0, 255, 255);

}  // namespace varnix::services
