// A host that loads the library by hand, signs in, unloads it at once and exits.

#include <dlfcn.h>

#include "varnix/portal_session.h"

int main() {
  constexpr const char* kValidateJwt =
      "_Z11ValidateJWTNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERKS4_i";
  void* library = dlopen(VARNIX_LIBRARY, RTLD_NOW);
  if (library == nullptr) return 1;
  auto* validate = reinterpret_cast<decltype(&ValidateJWT)>(dlsym(library, kValidateJwt));
  if (validate == nullptr || !validate("jwt", "", 1)) return 2;
  dlclose(library);
  // Whether a thread still needs the code just now is luck, so see that it would find it.
  return dlopen(VARNIX_LIBRARY, RTLD_NOW | RTLD_NOLOAD) != nullptr ? 0 : 3;
}
