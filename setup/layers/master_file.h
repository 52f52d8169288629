#pragma once

#include "platform/files/file.h"
#include "varnix/ini_layers.h"

namespace varnix::setup {

/// The master dictionary of a module's year, in the working directory: vx1w7_25.VX.
class CVXMORLOINIFile : public CVXINILayer {
 public:
  CVXMORLOINIFile(int txMode, int year) : CVXINILayer(txMode, kMasterLayer), year_(year) {}

  /// Returns 1, or tells the user why not and returns 0.
  virtual int OpenFile();
  virtual void CloseFile() { file_ = platform::File(INVALID_HANDLE_VALUE); }

  HANDLE handle() const { return file_.handle(); }

 private:
  platform::File file_{INVALID_HANDLE_VALUE};
  int year_;
};

}  // namespace varnix::setup
