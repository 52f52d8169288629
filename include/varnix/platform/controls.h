#pragma once

// Handles on the controls of a dialog. One that is not attached, because the template lacks its
// control or the dialog has closed, does nothing and has nothing. Text is always shown as it is.

#include <cstdint>
#include <string_view>

#include "varnix/platform/cstring.h"
#include "varnix/platform/dialog.h"

/// A character was typed into an edit control; wParam is its Windows-1252 code.
inline constexpr unsigned WM_CHAR = 0x0102;

namespace varnix::platform {

class ControlPeer;

class VARNIX_API Control : public CWnd {
 public:
  ~Control() override;

  /// Attaches to the control `id` of an open dialog. False when that has none.
  bool SubclassDlgItem(int id, CDialog* dialog);
  bool IsAttached() const { return peer_ != nullptr; }

  void SetWindowText(std::string_view text);
  CString GetWindowText() const;
  void EnableWindow(bool enabled);
  bool IsWindowEnabled() const;
  void ShowWindow(bool visible);
  bool IsWindowVisible() const;
  void SetFocus();
  void Invalidate();
  Rect GetBounds() const;

 protected:
  ControlPeer* peer() const { return peer_; }

 private:
  friend ControlPeer;
  ControlPeer* peer_ = nullptr;
};

/// A button with a picture, which is darker while the pointer is away and grey while disabled.
class VARNIX_API BitmapButton : public Control {
 public:
  ~BitmapButton() override;

  /// Takes the host's bitmap `id`, or goes without when there is none.
  void SetBitmap(unsigned id, Colour transparent);
  /// For the text while the button has the pointer or the focus.
  void SetActiveTextColour(Colour colour);
};

struct TextColours {
  Colour text, background;
};

/// The colours of an edit control that can be typed in, or that looks as if it could not.
VARNIX_API TextColours SystemEditColours(bool readOnly);

}  // namespace varnix::platform

class VARNIX_API CStatic : public varnix::platform::Control {
 public:
  ~CStatic() override;
};

class VARNIX_API CEdit : public varnix::platform::Control {
 public:
  /// Enters the character of a `WM_CHAR`.
  LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

  /// Asked before each painting. It may change `colours`, and returns what fills the control.
  virtual varnix::platform::Colour CtlColor(varnix::platform::TextColours& colours) {
    return colours.background;
  }
};

/// Lines count from 0.
class VARNIX_API CListBox : public varnix::platform::Control {
 public:
  ~CListBox() override;

  /// Returns the new line's index, or -1.
  int AddString(std::string_view line);
  int GetCount() const;
  CString GetText(int index) const;
  void ResetContent();

  /// Selects a line and scrolls to it.
  void SetCurSel(int index);
  int GetCurSel() const;

  /// How wide `line` would be in the list's font, and how far the list scrolls sideways.
  int GetTextWidth(std::string_view line) const;
  void SetHorizontalExtent(int width);
  int GetHorizontalExtent() const;
};

class VARNIX_API CProgressCtrl : public varnix::platform::Control {
 public:
  ~CProgressCtrl() override;

  /// The position runs from 0 to `steps`, and never beyond.
  void SetRange(std::uint32_t steps);
  void SetPos(std::uint32_t position);
  std::uint32_t GetPos() const { return position_; }
  void StepIt();

 private:
  std::uint32_t steps_ = 100;
  std::uint32_t position_ = 0;
};
