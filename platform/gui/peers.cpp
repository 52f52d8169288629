#include "platform/gui/peers.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Progress.H>

#include "platform/code_page.h"
#include "platform/gui/toolkit.h"
#include "platform/text.h"

namespace varnix::platform {
namespace {

class StaticPeer : public PeerOf<Fl_Box> {
 public:
  using PeerOf::PeerOf;

 private:
  void draw() override {
    draw_box(FL_FLAT_BOX, color());
    DrawLabel(label(), bounds(), FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP, labelcolor());
  }
};

class ProgressPeer : public PeerOf<Fl_Progress> {
 public:
  explicit ProgressPeer(const Rect& area) : PeerOf(area) {
    maximum(1);
    selection_color(FL_SELECTION_COLOR);
  }
  void SetText(std::string_view) override {}
};

std::unique_ptr<ControlPeer> MakeBlank(const ControlTemplate& control, HWND dialog) {
  switch (control.kind) {
    case ControlKind::kEdit:
    case ControlKind::kMaskedEdit:
      return std::make_unique<EditPeer>(control.bounds, control.kind == ControlKind::kMaskedEdit);
    case ControlKind::kListBox:
      return std::make_unique<ListPeer>(control.bounds);
    case ControlKind::kProgressBar:
      return std::make_unique<ProgressPeer>(control.bounds);
    case ControlKind::kButton:
      return std::make_unique<ButtonPeer>(control.bounds, dialog, control.id);
    default:
      return std::make_unique<StaticPeer>(control.bounds);
  }
}

bool IsWhole(const Bitmap& bitmap) {
  return bitmap.width > 0 && bitmap.height > 0 &&
         std::ssize(bitmap.pixels) == std::int64_t{bitmap.width} * bitmap.height;
}

// Keys that edit or move on without being characters, although FLTK gives them a text.
bool IsTypedCharacter() {
  const int key = Fl::event_key();
  return Fl::event_length() > 0 && Fl::event_alt() == 0 && key != FL_Tab && key != FL_Enter &&
         key != FL_KP_Enter && key != FL_Escape && key != FL_Delete;
}

}  // namespace

std::unique_ptr<ControlPeer> ControlPeer::Make(const ControlTemplate& control, HWND dialog) {
  auto peer = MakeBlank(control, dialog);
  peer->SetText(control.text);
  return peer;
}

void ControlPeer::Attach(Control* control) {
  if (attached_ != nullptr) attached_->peer_ = nullptr;
  attached_ = control;
  if (attached_ != nullptr) attached_->peer_ = this;
}

void ControlPeer::SetText(std::string_view text) {
  widget_.copy_label(ToLabel(text).c_str());
  widget_.redraw();
}

std::string ControlPeer::Text() const { return Utf8ToAnsi(TextOf(widget_.label())); }

ButtonPeer::ButtonPeer(const Rect& area, HWND dialog, int id)
    : PeerOf(area), dialog_(dialog), id_(id) {
  clear_flag(SHORTCUT_LABEL);
  callback([](Fl_Widget* widget, void*) {
    const auto& button = static_cast<ButtonPeer&>(*widget);
    PostCommand(button.dialog_, button.id_);
  });
}

void ButtonPeer::SetPicture(const std::optional<Bitmap>& bitmap, Colour transparent) {
  redraw();
  bright_.reset();
  if (!bitmap || !IsWhole(*bitmap)) return;

  std::vector<Colour> opaque = bitmap->pixels;
  for (Colour& pixel : opaque) pixel = pixel == transparent ? 0 : pixel | 0xFF000000;
  Fl_RGB_Image view(reinterpret_cast<const uchar*>(opaque.data()), bitmap->width, bitmap->height,
                    4);
  // Averaging an image with a colour gives it pixels of its own.
  const auto shaded = [&](Fl_Color shade, float weight) {
    std::unique_ptr<Fl_Image> image(view.copy());
    image->color_average(shade, weight);
    return image;
  };
  bright_ = shaded(FL_BLACK, 1.0F);
  dark_ = shaded(FL_BLACK, 0.8F);
  grey_ = shaded(color(), 0.5F);
  grey_->desaturate();
}

int ButtonPeer::handle(int event) {
  if (event == FL_ENTER || event == FL_LEAVE) redraw();
  return Fl_Button::handle(event);
}

void ButtonPeer::draw() {
  constexpr int kGap = 8;
  const bool enabled = active_r() != 0;
  const bool pointedAt = Fl::belowmouse() == this;
  const bool focused = Fl::focus() == this;
  draw_box(value() != 0 ? FL_DOWN_BOX : FL_UP_BOX, color());

  Rect text = bounds();
  if (HasPicture()) {
    Fl_Image& picture = !enabled ? *grey_ : pointedAt ? *bright_ : *dark_;
    picture.draw(x() + kGap, y() + (h() - picture.h()) / 2);
    text.x += kGap + picture.w();
    text.width -= kGap + picture.w();
  }
  const Fl_Color colour = pointedAt || focused ? activeText : labelcolor();
  DrawLabel(label(), text, FL_ALIGN_CENTER, enabled ? colour : fl_inactive(labelcolor()));
  if (focused) draw_focus();
}

EditPeer::EditPeer(const Rect& area, bool masked) : PeerOf(area) {
  textsize(kTextSize);
  if (masked) type(FL_SECRET_INPUT);
}

void EditPeer::SetText(std::string_view text) { value(AnsiToUtf8(text).c_str()); }

std::string EditPeer::Text() const { return Utf8ToAnsi(value()); }

void EditPeer::Enter(char character) {
  const auto control = [](char letter) { return static_cast<char>(letter - '@'); };
  const bool copies = character == control('C') || character == control('X');
  if (copies && input_type() != FL_SECRET_INPUT) copy(1);
  if (character == control('X')) cut();
  if (character == control('V')) Fl::paste(*this, 1);
  if (character == '\b') position() != mark() ? cut() : cut(-1);
  if (static_cast<unsigned char>(character) >= ' ') {
    replace(position(), mark(), AnsiToUtf8({&character, 1}).c_str());
  }
}

int EditPeer::handle(int event) {
  if (event != FL_KEYBOARD || attached() == nullptr || !IsTypedCharacter()) {
    return Fl_Input::handle(event);
  }
  constexpr LPARAM kRepeatedOnce = 1;
  const HWND edit = attached()->GetSafeHwnd();
  for (std::string_view typed(Fl::event_text(), Fl::event_length()); !typed.empty();) {
    if (const auto character = AnsiOf(TakeCodePoint(typed))) {
      SendMessage(edit, WM_CHAR, static_cast<unsigned char>(*character), kRepeatedOnce);
    }
  }
  return 1;
}

void EditPeer::draw() {
  if (auto* edit = dynamic_cast<CEdit*>(attached())) {
    TextColours colours = SystemEditColours(false);
    color(ToToolkit(edit->CtlColor(colours)));
    textcolor(ToToolkit(colours.text));
    cursor_color(textcolor());
  }
  Fl_Input::draw();
}

ListPeer::ListPeer(const Rect& area) : PeerOf(area) {
  textsize(kTextSize);
  labeltype(FL_NO_LABEL);
}

}  // namespace varnix::platform
