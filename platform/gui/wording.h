#pragma once

// The words of FLTK's own dialogs: the print dialog, the file chooser and the small boxes that they
// open. FLTK has them in English, in variables that a program may point elsewhere.

#include <vector>

class Fl_Window;

namespace varnix::platform {

/// Gives FLTK's own dialogs French words, or leaves them their English, while the object lives,
/// and then puts back the words that were there. On the display's thread only.
class ToolkitWording {
 public:
  explicit ToolkitWording(bool french);
  ToolkitWording(const ToolkitWording&) = delete;
  ToolkitWording& operator=(const ToolkitWording&) = delete;
  ~ToolkitWording();

  /// Gives these words to a dialog that FLTK built with the other language's and kept.
  void Relabel(Fl_Window& window) const;

 private:
  const char* Replacement(const char* label) const;

  std::vector<const char*> kept_;  ///< In the order of the table of words.
  bool french_;
};

}  // namespace varnix::platform
