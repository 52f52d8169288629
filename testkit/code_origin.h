#pragma once

#include <dlfcn.h>
#include <link.h>

#include <string_view>

namespace varnix::testkit {

/// Whether `address` lies in a loaded file whose path holds `name`. It takes no lock and allocates
/// nothing, so the stand-ins for the runtime's own functions may ask who called them.
inline bool IsCodeOf(std::string_view name, void* address) {
  dl_find_object file;
  if (_dl_find_object(address, &file) != 0) return false;
  return std::string_view(file.dlfo_link_map->l_name).find(name) != std::string_view::npos;
}

}  // namespace varnix::testkit
