// The sanitizer reports that are not ours to mend. Each lies wholly inside another library.

#include <cstdlib>
#include <new>

#include "testkit/code_origin.h"
#include "varnix/platform/api.h"

// fontconfig keeps its configuration for the life of the process, behind offsets that the leak
// checker cannot follow.
extern "C" VARNIX_API const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

#ifdef __SANITIZE_THREAD__

// cpprestsdk is not built with the sanitizer, which therefore misses the reference counts that it
// changes. Each time its threads and a caller share a task, a reply or an exception, whichever lets
// go last seems to free it in a race with the other. A line here hides every report that has such a
// frame in either stack, so each names only the end of one of those objects. Our own code stays in
// view, on the client's threads too.
extern "C" VARNIX_API __attribute__((no_sanitize("thread"))) const char*
__tsan_default_suppressions() {
  return
      // Memory that the client's compiled code frees; see below.
      "race:FreeForHttpClient\n"
      // The destructors of its tasks, messages and streams, and the frees of their shared blocks.
      // These come from its headers, and so are compiled into our library.
      "race:pplx::*::~\n"
      "race:web::http::*::~\n"
      "race:Concurrency::streams::*::~\n"
      "race:std::__new_allocator<*pplx::*>::deallocate\n"
      "race:std::__new_allocator<*web::http::*>::deallocate\n"
      // An exception that its threads made and the caller caught: the C++ runtime keeps that count,
      // and is not built with the sanitizer either.
      "race:std::__exception_ptr::exception_ptr::_M_release\n"
      "race:std::runtime_error::~runtime_error\n";
}

// Naming the client's library would also hide our own code wherever that library calls it. So the
// frees that come straight from it pass through a function that can be named in its place.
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
