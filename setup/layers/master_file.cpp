/*
 * Opens a module's yearly dictionary for reading and keeps the handle until it is closed; a
 * failure is shown to the user in a message box.
 */
#include "setup/layers/master_file.h"

#include <fmt/format.h>

#include "platform/host.h"
#include "varnix/versions.h"

namespace varnix::setup {

int CVXMORLOINIFile::OpenFile() {
  using namespace platform;
  if (handle() != INVALID_HANDLE_VALUE) return 1;

  // Two digits of the year go into the name: 2007 gives "07".
  const std::string name =
      fmt::format("vx{}w7_{:02}.VX", GetTxMode(), GetProgramYear(year_, GetTxMode()) % 100);
  auto file = File::Open(name, Access::kRead, Creation::kOpenExisting, Sharing::kReadOnly);
  if (!file) {
    ShowMessageBox(
        {.text = std::string(Describe(file.error())), .icon = Icon::kInformation, .caption = name});
    return 0;
  }
  file_ = std::move(*file);
  return 1;
}

}  // namespace varnix::setup
