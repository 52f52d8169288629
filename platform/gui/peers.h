#pragma once

// The FLTK widgets behind dialogs and controls. A dialog owns its peer, and that the controls'.

#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Input.H>

#include <map>
#include <memory>
#include <optional>

#include "varnix/platform/controls.h"

namespace varnix::platform {

/// What every control's widget has besides: a text, and perhaps a `Control` that is attached to it.
/// Whichever of the two goes first lets the other know.
class ControlPeer {
 public:
  explicit ControlPeer(Fl_Widget& widget) : widget_(widget) {}
  ControlPeer(const ControlPeer&) = delete;
  ControlPeer& operator=(const ControlPeer&) = delete;
  virtual ~ControlPeer() { Attach(nullptr); }

  static std::unique_ptr<ControlPeer> Make(const ControlTemplate& control, HWND dialog);

  Fl_Widget& widget() const { return widget_; }
  Control* attached() const { return attached_; }
  void Attach(Control* control);

  virtual void SetText(std::string_view text);
  virtual std::string Text() const;

 private:
  Fl_Widget& widget_;
  Control* attached_ = nullptr;
};

template <class Widget>
class PeerOf : public Widget, public ControlPeer {
 public:
  explicit PeerOf(const Rect& r)
      : Widget(r.x, r.y, r.width, r.height), ControlPeer(static_cast<Fl_Widget&>(*this)) {}

 protected:
  Rect bounds() const { return {this->x(), this->y(), this->w(), this->h()}; }
};

class ButtonPeer : public PeerOf<Fl_Button> {
 public:
  ButtonPeer(const Rect& area, HWND dialog, int id);

  void SetPicture(const std::optional<Bitmap>& bitmap, Colour transparent);
  bool HasPicture() const { return bright_ != nullptr; }

  Fl_Color activeText = FL_FOREGROUND_COLOR;

 private:
  int handle(int event) override;
  void draw() override;

  HWND dialog_;
  int id_;
  std::unique_ptr<Fl_Image> bright_, dark_, grey_;
};

class EditPeer : public PeerOf<Fl_Input> {
 public:
  EditPeer(const Rect& area, bool masked);

  void SetText(std::string_view text) override;
  std::string Text() const override;
  void Enter(char character);

 private:
  int handle(int event) override;
  void draw() override;
};

class ListPeer : public PeerOf<Fl_Hold_Browser> {
 public:
  explicit ListPeer(const Rect& area);

  int extent = 0;

 private:
  int full_width() const override { return extent; }
};

class DialogPeer : public Fl_Double_Window {
 public:
  DialogPeer(CDialog& dialog, const DialogTemplate& layout);

  void Add(const ControlTemplate& control);
  ControlPeer* Find(int id) const;

  std::optional<int> result;

 private:
  int handle(int event) override;
  void draw() override;

  CDialog& dialog_;
  std::multimap<int, std::unique_ptr<ControlPeer>> controls_;
};

/// Sends `WM_COMMAND` once the present event is over. The handler may then destroy the very widget
/// that was pressed, with none of its code left on the stack.
void PostCommand(HWND dialog, int id);

}  // namespace varnix::platform
