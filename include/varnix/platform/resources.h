#pragma once

// What a host's dialogs are made from. Measures are in pixels.

#include <cstdint>
#include <string>
#include <vector>

namespace varnix::platform {

struct Rect {
  int x, y, width, height;

  int right() const { return x + width; }
  int bottom() const { return y + height; }
};

/// Red in the lowest byte, then green, then blue.
using Colour = std::uint32_t;

constexpr Colour Rgb(Colour red, Colour green, Colour blue) {
  return red | green << 8 | blue << 16;
}

enum class ControlKind { kStatic, kEdit, kMaskedEdit, kListBox, kProgressBar, kButton };

struct ControlTemplate {
  ControlKind kind;
  int id;  ///< A button sends it as its command: 1 is OK and 2 is Cancel.
  Rect bounds;
  std::string text = {};
};

struct DialogTemplate {
  std::string caption;
  int width, height;
  std::vector<ControlTemplate> controls;
};

struct Bitmap {
  int width, height;
  std::vector<Colour> pixels;  ///< Row by row, from the top.
};

}  // namespace varnix::platform
