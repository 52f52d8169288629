#include "platform/text.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace varnix::platform {

std::string ToUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = ToUpper(c);
  return upper;
}

std::string ToLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = ToLower(c);
  return lower;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (std::size_t end = 0; (end = text.find(separator)) != std::string_view::npos;) {
    pieces.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  pieces.push_back(text);
  return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t at = 0; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  result.append(text);
  return result;
}

std::int32_t LeadingNumber(std::string_view text) {
  using Limits = std::numeric_limits<std::int32_t>;
  text = TrimLeft(text);
  if (text.size() > 1 && text[0] == '+' && IsDigit(text[1])) text.remove_prefix(1);

  std::int32_t value = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  if (parsed.ec != std::errc::result_out_of_range) return value;
  return text.front() == '-' ? Limits::min() : Limits::max();
}

void SetFieldText(std::span<char> field, std::string_view text) {
  if (!field.empty()) FillField(field, text.substr(0, field.size() - 1));
}

void FillField(std::span<char> field, std::string_view text) {
  const std::size_t size = std::min(text.size(), field.size());
  if (size > 0) std::memmove(field.data(), text.data(), size);
  std::ranges::fill(field.subspan(size), '\0');
}

std::string FormatArguments(const char* format, std::va_list arguments) {
  std::va_list measured;
  va_copy(measured, arguments);
  const int size = std::vsnprintf(nullptr, 0, format, measured);
  va_end(measured);
  if (size <= 0) return {};
  std::string text(size, '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  return text;
}

void CopyText(char* buffer, std::string_view text) {
  SetFieldText({buffer, text.size() + 1}, text);
}

}  // namespace varnix::platform
