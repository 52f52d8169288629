/*
 * Wraps one std::string, converting implicitly from C strings and to a view.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

/// The text type of the hosts' class library: Windows-1252 characters, owned and terminated.
class CString {
 public:
  CString() = default;
  // Null becomes the empty text, because building a std::string from a null pointer is undefined.
  CString(const char* text) : text_(text != nullptr ? text : "") {}
  CString(std::string text) : text_(std::move(text)) {}
  explicit CString(std::string_view text) : text_(text) {}

  const char* GetString() const { return text_.c_str(); }
  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }

  // The view borrows this object's buffer, so it must not outlive the object or a change to its
  // text.
  operator std::string_view() const { return text_; }
  friend bool operator==(const CString&, const CString&) = default;

 private:
  std::string text_;
};
