#pragma once

#include <string_view>

#include "varnix/platform/api.h"
#include "varnix/platform/resources.h"

namespace varnix::platform {

/// A sans-serif or fixed-pitch font. The height is in the canvas's pixels.
struct Font {
  int height;
  bool bold = false;
  bool italic = false;
  bool fixedPitch = false;
};

/// Which point of a text lies at the given x.
enum class Align { kLeft, kCentre, kRight };

/// The window or the page that is being painted.
class VARNIX_API Canvas {
 public:
  explicit Canvas(int pixelsPerInch) : pixelsPerInch_(pixelsPerInch) {}

  int Inches(double inches) const { return static_cast<int>(inches * pixelsPerInch_); }
  int Points(double points) const { return Inches(points / 72); }

  void Fill(const Rect& area, Colour colour);

  /// Keeps all painting inside `area`, and inside any clip before it, while it lives.
  class VARNIX_API Clip {
   public:
    Clip(Canvas& canvas, const Rect& area);
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    ~Clip();
  };

  /// One line, with a tab stop every eight characters and nothing painted behind it. It takes up
  /// the font's height below `top`.
  void Text(std::string_view text, int x, int top, const Font& font, Colour colour = 0,
            Align align = Align::kLeft);

 private:
  int pixelsPerInch_;
};

}  // namespace varnix::platform
