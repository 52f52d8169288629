// The thread sanitizer cannot be told to overlook just the memory that one library frees: naming
// the library would also hide our own code wherever that library calls it. So the frees that come
// straight from the portal's HTTP client pass through a function that tests/tsan.supp can name.

#ifdef __SANITIZE_THREAD__

#include <cstdlib>
#include <new>

#include "testkit/code_origin.h"

namespace {

[[gnu::noipa]] void FreeForHttpClient(void* block) { std::free(block); }

void Free(void* block, void* caller) {
  varnix::testkit::IsCodeOf("/libcpprest.", caller) ? FreeForHttpClient(block) : std::free(block);
}

}  // namespace

void operator delete(void* block) noexcept { Free(block, __builtin_return_address(0)); }

void operator delete(void* block, std::size_t) noexcept {
  Free(block, __builtin_return_address(0));
}

#endif
