#pragma once

#include <optional>
#include <string>

#include "varnix/platform/api.h"

namespace varnix::platform {

struct SaveRequest {
  std::string folder, fileName;
  std::string extension;  ///< Without its dot. It is added to a name that has none.
  std::string filter;     ///< Such as "Text files (*.txt)".
  bool french = false;    ///< The language of the dialog's own words.
};

/// Asks where to save, and for consent if that file exists. None when the user cancels, or there is
/// no display. The working directory stays as it is.
VARNIX_API std::optional<std::string> AskWhereToSave(const SaveRequest& request);

}  // namespace varnix::platform
