#include "platform/memory.h"

#include <sys/mman.h>

#include <memory>

namespace varnix::platform {

void PrepareToFill(std::span<char> buffer) {
  constexpr std::size_t kLargePage = 2 << 20;
  void* start = buffer.data();
  std::size_t size = buffer.size();
  if (std::align(kLargePage, kLargePage, start, size) != nullptr) {
    madvise(start, size - size % kLargePage, MADV_HUGEPAGE);
  }
}

}  // namespace varnix::platform
