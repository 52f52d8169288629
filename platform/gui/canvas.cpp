/*
 * Draws filled rectangles and text through the toolkit and limits drawing to clip areas. Text runs
 * LayOut twice, to measure and then to draw, so that alignment and tab stops agree. The font must
 * be selected before either pass, because widths come from the toolkit's current font.
 */
#include "platform/gui/canvas.h"

#include <FL/fl_draw.H>

#include "platform/code_page.h"
#include "platform/gui/toolkit.h"
#include "platform/text.h"

namespace varnix::platform {
namespace {

void Select(const Font& font) {
  fl_font((font.fixedPitch ? FL_COURIER : FL_HELVETICA) | (font.bold ? FL_BOLD : 0) |
              (font.italic ? FL_ITALIC : 0),
          std::max(font.height, 1));
}

int WidthOf(std::string_view utf8) {
  return static_cast<int>(fl_width(utf8.data(), static_cast<int>(utf8.size())));
}

// Shows `place` each piece between the tabs with its offset, and returns the width of the whole.
template <class Place>
int LayOut(std::string_view utf8, Place place) {
  // At least 1, because the tab width is a divisor below.
  const int tab = std::max(WidthOf("xxxxxxxx"), 1);
  int offset = 0;
  int width = 0;
  for (const std::string_view piece : Split(utf8, '\t')) {
    if (!piece.empty()) place(piece, offset);
    width = offset + WidthOf(piece);
    // The next stop is strictly to the right: with tabs of 56, a piece ending at 56 or at 60 is
    // followed by one at 112.
    offset = (width / tab + 1) * tab;
  }
  return width;
}

}  // namespace

void Canvas::Fill(const Rect& area, Colour colour) {
  fl_rectf(area.x, area.y, area.width, area.height, ToToolkit(colour));
}

Canvas::Clip::Clip(Canvas&, const Rect& area) {
  fl_push_clip(area.x, area.y, area.width, area.height);
}

// Clips form a stack, so they must end in the reverse order of their creation.
Canvas::Clip::~Clip() { fl_pop_clip(); }

void Canvas::Text(std::string_view text, int x, int top, const Font& font, Colour colour,
                  Align align) {
  Select(font);
  fl_color(ToToolkit(colour));
  const std::string utf8 = AnsiToUtf8(text);
  const int width = LayOut(utf8, [](std::string_view, int) {});
  const int left = x - (align == Align::kRight ? width : align == Align::kCentre ? width / 2 : 0);
  // The toolkit draws from the baseline, taken as four fifths down: 16 below the top for a height
  // of 20.
  const int baseline = top + font.height * 4 / 5;
  LayOut(utf8, [&](std::string_view piece, int offset) {
    fl_draw(piece.data(), static_cast<int>(piece.size()), left + offset, baseline);
  });
}

}  // namespace varnix::platform
