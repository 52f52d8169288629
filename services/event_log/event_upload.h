#pragma once

#include <cstdint>
#include <functional>

namespace varnix::services {

/// Uploads and archives the event files below `currentNumber`, for as long as `goOn` says so. Does
/// nothing while another process is at it.
void SyncEventFiles(std::int32_t currentNumber, const std::function<bool()>& goOn);

}  // namespace varnix::services
