#include "platform/system/module.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include "platform/files/native_path.h"
#include "platform/system/registry.h"
#include "platform/system/search_path.h"

namespace varnix::platform {

Result<Module> Module::Load(std::string_view name) {
  const auto native = ToNativePath(FindOnSearchPath(name).value_or(""));
  if (!native) return Error::kModuleNotFound;
  void* handle = dlopen(native->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return Error::kBadProgram;
  return Module(handle);
}

Result<Module> Module::LoadServer(std::string_view progId) {
  const auto classId = ReadRegistry(ClassesKey(fmt::format("{}\\CLSID", progId)));
  if (!classId) return Error::kModuleNotFound;
  const auto server = ReadRegistry(ClassesKey(fmt::format("CLSID\\{}\\InprocServer32", *classId)));
  return server ? Load(*server) : Error::kModuleNotFound;
}

Module::Module(void* handle) : handle_(handle, dlclose) {}

void* Module::FindSymbol(const char* name) const { return dlsym(handle_.get(), name); }

void KeepLoaded(const void* address) {
  Dl_info library{};
  if (dladdr(address, &library) != 0) {
    dlopen(library.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  }
}

}  // namespace varnix::platform
