#pragma once

#include <map>

#include "testkit/stand_in_host.h"
#include "varnix/platform/resources.h"

namespace varnix::testkit {

/// A stand-in host that has the templates, bitmaps and strings of the library's dialogs.
class WindowedHost : public StandInHost {
 public:
  /// The string that titles a batch calculation.
  static constexpr int kCalculationTitle = 58241;

  explicit WindowedHost(char language = 'E');

  std::optional<platform::DialogTemplate> FindDialog(unsigned id) const override;
  std::optional<platform::Bitmap> FindBitmap(unsigned id) const override;
  platform::Answer DoMessageBox(const platform::MessageBox& box) override;

  std::map<unsigned, platform::DialogTemplate> dialogs;
  std::map<unsigned, platform::Bitmap> bitmaps;
  /// Whether message boxes open as windows, in place of being answered from the script.
  bool showsBoxes = false;
};

}  // namespace varnix::testkit
