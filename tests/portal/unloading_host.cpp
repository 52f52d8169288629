// A host that loads the library by hand, starts it and the event log, signs in to the portal if it
// is given a JWT, stops the log, unloads the library and exits. It prints what is left by then.
//
//   unloading_host <data root> [<JWT>]

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "varnix/event_log.h"
#include "varnix/platform/application.h"
#include "varnix/portal_session.h"
#include "varnix/startup.h"

namespace {

template <class Function>
Function* Find(void* library, const char* symbol) {
  void* address = dlsym(library, symbol);
  if (address == nullptr) std::abort();
  return reinterpret_cast<Function*>(address);
}

bool Work(void* library, const char* dataRoot, const char* jwt) {
  auto* start = Find<decltype(ManualInitUtilityDLL)>(library, "ManualInitUtilityDLL");
  auto* startLog = Find<decltype(StartEventLoggingThread)>(library, "_Z23StartEventLoggingThreadv");
  auto* addEvent = Find<decltype(AddLogEvent)>(library, "_Z11AddLogEventRK11AuditRecord");
  auto* stopLog = Find<decltype(StopEventLoggingThread)>(library, "_Z22StopEventLoggingThreadv");
  auto* signIn = Find<decltype(ValidateJWT)>(
      library, "_Z11ValidateJWTNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERKS4_i");

  start("ANN", 'E', 1, false, 2025, 2025, dataRoot, nullptr);
  startLog();
  addEvent({.Memo = "about to unload"});
  const bool succeeded = jwt == nullptr || signIn(jwt, "", 1);
  stopLog();
  return succeeded;
}

void PrintState() {
  void* library = dlopen(VARNIX_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
  if (library != nullptr) dlclose(library);
  std::printf("%s, %zu in the chain\n", library != nullptr ? "loaded" : "gone",
              CWinApp::GetExtensions().size());
}

}  // namespace

int main(int argc, char** argv) {
  void* library = dlopen(VARNIX_LIBRARY, RTLD_NOW);
  if (argc < 2 || library == nullptr || !Work(library, argv[1], argv[2])) return EXIT_FAILURE;
  PrintState();
  dlclose(library);
  PrintState();
}
