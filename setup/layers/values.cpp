/*
 * Turns the text of a layer value into the bytes of a setup field and back. StoreValue and
 * FormatValue look up the keyword's type letter in one table and call the function found there.
 * The integer and float types pass through IntoRange in both directions, with a Complaint that
 * tells the log where the value came from; text is checked only when it is stored. Lists and
 * triples share the parser convert1 and do not look at the keyword's range.
 */
#include "setup/layers/values.h"

#include <fmt/format.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/bytes.h"
#include "platform/text.h"
#include "setup/layers/call_state.h"
#include "setup/layers/ranges.h"

namespace varnix::setup {
namespace {

using platform::EqualsNoCase;
using platform::LeadingNumber;

// Caps both directions: the bytes of a field that are filled and the characters that are written
// to a layer.
constexpr std::size_t kLongestText = 1001;
constexpr std::size_t kLongestList = 20;
constexpr int kFirstYearWithVerifyRange = 2010;

// Their texts may fill their fields, without a NUL.
constexpr std::string_view kUnterminatedKeywords[] = {"PSTNumber", "GroupID", "OrbelProxy",
                                                      "OrbelEmail", "OrbelPassword"};

// Support tells from the mark in a "below minimum" line which conversion wrote it.
struct Type {
  // The functions get their own table row, so that one template can serve several letters and
  // still know its letter and marks.
  char letter;
  std::size_t shortestField;
  void (*store)(const Type&, const Keyword&, const LayerValue&, std::span<char>);
  std::string (*format)(const Type&, const Keyword&, std::span<const char>);
  std::string_view readMark = {}, writeMark = {};
};

bool IsTaxYear(const Keyword& keyword) { return EqualsNoCase(keyword.name, "TaxYear"); }

// Like `LeadingNumber`, for what that cannot hold; 0 for what this cannot hold either.
template <class Number>
Number Leading(std::string_view text) {
  // from_chars accepts neither leading blanks nor a plus sign, so both go first: " +12x" gives 12.
  text = platform::TrimLeft(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  Number number{};
  // On failure or overflow `number` keeps its 0; "1e999" is 0 as a double.
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

// A tax year above its maximum is lowered without a log line, whatever the keyword's type; when
// writing, that holds for type 'I' alone.
Complaint WhileReading(const Type& type, const Keyword& keyword, const LayerValue& value,
                       std::string_view shown) {
  return {"ReadWriteIni", type.readMark, shown, value.path, IsTaxYear(keyword)};
}

// The result only views `shown`. A caller that passes a temporary must use the result within the
// same expression, as the format functions do.
Complaint WhileWriting(const Type& type, const Keyword& keyword, std::string_view shown) {
  return {"CreateIni", type.writeMark, shown, "the setup",
          type.letter == 'I' && IsTaxYear(keyword)};
}

template <class Integer>
void StoreInteger(const Type& type, const Keyword& keyword, const LayerValue& value,
                  std::span<char> field) {
  // The number is cut to the field's width before the range is applied, so 300 in a byte field is
  // checked as 44. For 'C' the log shows the number before the cut, for other letters the layer's
  // own text. `digits` has to outlive the call, since `shown` may point into it.
  const std::int32_t read = LeadingNumber(value.text);
  const fmt::format_int digits(read);
  const std::string_view shown = type.letter == 'C' ? digits.c_str() : value.text;
  platform::Store(
      field, 0,
      IntoRange(static_cast<Integer>(read), keyword, WhileReading(type, keyword, value, shown)));
}

// A stored number out of range is written as the nearest limit; the field itself stays as it is.
template <class Integer>
std::string FormatInteger(const Type& type, const Keyword& keyword, std::span<const char> field) {
  const auto stored = platform::Load<Integer>(field);
  return fmt::to_string(
      IntoRange(stored, keyword, WhileWriting(type, keyword, fmt::to_string(stored))));
}

void StoreFloat(const Type& type, const Keyword& keyword, const LayerValue& value,
                std::span<char> field) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  const auto read = Leading<double>(value.text);
  // A double beyond the float range must be clamped before the cast, which would otherwise be
  // undefined: "1e300" becomes the largest float. "inf" and "nan", which from_chars accepts,
  // become 0.
  const auto number =
      static_cast<float>(std::isfinite(read) ? std::clamp(read, -kLargest, kLargest) : 0);
  platform::Store(field, 0,
                  std::bit_cast<std::uint32_t>(
                      IntoRange(number, keyword, WhileReading(type, keyword, value, value.text))));
}

std::string FormatFloat(const Type& type, const Keyword& keyword, std::span<const char> field) {
  const auto stored = std::bit_cast<float>(platform::Load<std::uint32_t>(field));
  // The layer gets three decimals, the log six: 1.23456 is written as 1.235.
  return fmt::format("{:.3f}", IntoRange(stored, keyword,
                                         WhileWriting(type, keyword, fmt::format("{:f}", stored))));
}

// A text keyword with a range holds a number.
std::string TextInRange(const Type& type, const Keyword& keyword, const LayerValue& value) {
  // Text within the range is returned untouched, so "007" keeps its zeros; only a value outside is
  // replaced by the digits of the limit.
  std::string text(value.text);
  if (!keyword.range ||
      (EqualsNoCase(keyword.name, "Verify") && g_call.programYear < kFirstYearWithVerifyRange)) {
    return text;
  }
  const auto number = static_cast<std::int16_t>(LeadingNumber(text));
  const auto [minimum, maximum] = *keyword.range;
  if (number < minimum) {
    LogBelow("ReadWriteIni", fmt::format("[{}] ", minimum), type.readMark, keyword, text,
             value.path);
    text = fmt::to_string(minimum);
  }
  if (number > maximum) {
    LogAbove("ReadWriteIni", fmt::format("[{}] ", maximum), keyword, text, value.path);
    text = fmt::to_string(maximum);
  }
  return text;
}

void StoreText(const Type& type, const Keyword& keyword, const LayerValue& value,
               std::span<char> field) {
  std::string text = TextInRange(type, keyword, value);
  if (platform::StartsWithNoCase(value.section, "Session") &&
      platform::StartsWithNoCase(keyword.name, "Language") && !text.starts_with('F')) {
    // An empty text needs one character before front() may be set. "French" stays, "german"
    // becomes "Eerman", and an empty text becomes "E".
    text.resize(std::max<std::size_t>(text.size(), 1));
    text.front() = 'E';
  }
  platform::FillField(field.first(std::min(field.size(), kLongestText)), text);
  const auto isThis = [&](std::string_view name) { return EqualsNoCase(name, keyword.name); };
  // Fields of one or two bytes may also be full without a NUL.
  if (field.size() > 2 && std::ranges::none_of(kUnterminatedKeywords, isThis)) field.back() = '\0';
}

std::string FormatText(const Type&, const Keyword&, std::span<const char> field) {
  const std::string_view text = platform::FieldText(field).substr(0, kLongestText);
  // What follows a line end would be read as keywords and sections of its own.
  return fmt::format("\"{}\"", text.substr(0, text.find('\n')));
}

// The items of "(1,2,3)", and zeros after them.
std::array<std::int64_t, kLongestList> convert1(std::string_view text) {
  // Both ',' and ')' end an item. "(1,,3)" gives 1, 0, 3: an item without a number is 0. After the
  // ')' nothing is left, so the next search finds no end and the loop stops. Items after the
  // twentieth are dropped.
  if (text.starts_with('(')) text.remove_prefix(1);
  std::array<std::int64_t, kLongestList> items{};
  for (std::int64_t& item : items) {
    const std::size_t end = text.find_first_of(",)");
    item = Leading<std::int64_t>(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return items;
}

template <class Item>
std::size_t ItemsIn(std::span<const char> field) {
  // Whole items only: a field of 7 bytes holds three two-byte items, and the last byte is left
  // alone.
  return std::min(field.size() / sizeof(Item), kLongestList);
}

template <class Item>
void StoreList(const Type&, const Keyword&, const LayerValue& value, std::span<char> field) {
  // Every item that fits is stored, so a short list overwrites old entries with zeros. Items are
  // cut to their width without a log line: 300 in a byte list becomes 44.
  const auto items = convert1(value.text);
  for (std::size_t i = 0; i < ItemsIn<Item>(field); ++i) {
    platform::Store(field, i * sizeof(Item), static_cast<Item>(items[i]));
  }
}

template <class Item>
std::string FormatList(const Type&, const Keyword&, std::span<const char> field) {
  // Trailing zeros are written too: a three-byte list of 1 and 2 reads "(1,2,0)".
  std::vector<std::int64_t> items(ItemsIn<Item>(field));
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i] = platform::Load<Item>(field, i * sizeof(Item));
  }
  return fmt::format("({})", fmt::join(items, ","));
}

// The bytes of the field as they are stored. Naming the byte at offset 3 gives it a definite
// value, where padding would have none.
struct Triple {
  std::uint16_t first;
  std::uint8_t second;
  std::uint8_t zero;
  std::uint16_t third;
};
static_assert(sizeof(Triple) == 6);

template <class Item>
Item Capped(std::int64_t item, Item cap) {
  // A negative item counts as too large: with a cap of 50000, both -1 and 60000 give 50000.
  if (item >= 0 && item <= cap) return static_cast<Item>(item);
  LogIniBridge("convert1", "An above maximum keyword value was read from an INI file");
  return cap;
}

void StoreTriple(const Type&, const Keyword&, const LayerValue& value, std::span<char> field) {
  constexpr std::uint16_t kOuterCap = 50000;
  constexpr std::uint8_t kMiddleCap = 100;
  // "(60000,50,7)" is stored as 50000, 50, 7; missing items are 0 and those after the third are
  // ignored.
  const auto items = convert1(value.text);
  platform::Store(field, 0,
                  Triple{Capped(items[0], kOuterCap), Capped(items[1], kMiddleCap), 0,
                         Capped(items[2], kOuterCap)});
}

std::string FormatTriple(const Type&, const Keyword&, std::span<const char> field) {
  const auto triple = platform::Load<Triple>(field);
  return fmt::format("({},{},{})", triple.first, triple.second, triple.third);
}

// The second column must cover what the row's functions load and store at once. Rows without a
// mark write no "below minimum" line in that direction. 'V' is unsigned, so a stored -1 is written
// as 4294967295.
constexpr Type kTypes[] = {
    {'B', 6, StoreTriple, FormatTriple},
    {'C', 1, StoreInteger<std::uint8_t>, FormatInteger<std::uint8_t>, "<e> ", "<i> "},
    {'F', 4, StoreFloat, FormatFloat, "<c> ", "<h> "},
    {'I', 2, StoreInteger<std::int16_t>, FormatInteger<std::int16_t>, "<a>", "<f> "},
    {'L', 4, StoreInteger<std::int32_t>, FormatInteger<std::int32_t>, " <b>", "<g> "},
    {'S', 1, StoreText, FormatText, "<d> "},
    {'T', 1, StoreList<std::uint8_t>, FormatList<std::uint8_t>},
    {'U', 2, StoreList<std::int16_t>, FormatList<std::int16_t>},
    {'V', 4, StoreList<std::uint32_t>, FormatList<std::uint32_t>},
};

const Type* FindType(char letter) {
  const Type* type = std::ranges::find(kTypes, letter, &Type::letter);
  return type != std::end(kTypes) ? type : nullptr;
}

}  // namespace

// 0 can only mean an unknown type, as each known one needs at least a byte.
std::size_t ShortestField(char type) {
  const Type* known = FindType(type);
  return known != nullptr ? known->shortestField : 0;
}

void StoreValue(const Keyword& keyword, const LayerValue& value, std::span<char> field) {
  if (const Type* type = FindType(keyword.type)) type->store(*type, keyword, value, field);
}

std::optional<std::string> FormatValue(const Keyword& keyword, std::span<const char> field) {
  const Type* type = FindType(keyword.type);
  if (type == nullptr) return std::nullopt;
  return type->format(*type, keyword, field);
}

}  // namespace varnix::setup
