// The sanitizer reports that are not ours to mend. Each lies wholly inside another library.

#include "varnix/platform/api.h"

// fontconfig keeps its configuration for the life of the process, behind offsets that the leak
// checker cannot follow.
extern "C" VARNIX_API const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
