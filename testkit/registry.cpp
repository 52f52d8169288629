#include "testkit/registry.h"

#include <fmt/format.h>

namespace varnix::testkit {

fs::path RegistryFile(const Installation& installation) {
  return installation.root() / "User/varnix/registry.ini";
}

void AddToRegistry(const Installation& installation, std::string_view key, std::string_view text,
                   std::string_view name) {
  const fs::path file = RegistryFile(installation);
  const std::string former = fs::exists(file) ? ReadBytes(file) : "";
  WriteBytes(file, fmt::format("{}[{}]\r\n{}={}\r\n", former, key, name, text));
}

void RegisterServer(const Installation& installation, std::string_view progId,
                    const fs::path& module) {
  const std::string classId = fmt::format("{{{:016X}}}", std::hash<std::string_view>()(progId));
  AddToRegistry(installation, fmt::format("HKEY_CLASSES_ROOT\\{}\\CLSID", progId), classId);
  AddToRegistry(installation, fmt::format("HKEY_CLASSES_ROOT\\CLSID\\{}\\InprocServer32", classId),
                module.native());
}

}  // namespace varnix::testkit
