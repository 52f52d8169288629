#pragma once

#include <memory>
#include <string_view>

#include "platform/status.h"

namespace varnix::platform {

/// A shared library that is loaded at run time. It stays loaded while any copy of this lives.
class VARNIX_API Module {
 public:
  /// Takes a path, or a name on the search path. Fails with `kModuleNotFound` when there is no such
  /// file, and with `kBadProgram` when the system will not load it.
  static Result<Module> Load(std::string_view name);

  /// The server of a registered class: "<progId>\CLSID" in the registry gives the class id, and
  /// "CLSID\<class id>\InprocServer32" the module. Without them, `kModuleNotFound`.
  static Result<Module> LoadServer(std::string_view progId);

  /// An `extern "C"` function of the module, or null. It is good while the module stays loaded.
  template <class Function>
  Function* Find(const char* name) const {
    return reinterpret_cast<Function*>(FindSymbol(name));
  }

 private:
  explicit Module(void* handle);
  void* FindSymbol(const char* name) const;

  std::shared_ptr<void> handle_;
};

/// Keeps the shared library that holds `address` loaded until the process ends, whatever its host
/// does, for the sake of threads that may still be running its code.
VARNIX_API void KeepLoaded(const void* address);

}  // namespace varnix::platform
