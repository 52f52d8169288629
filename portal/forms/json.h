#pragma once

// What the sources of this folder share. Their own headers speak of JSON only as text, so that the
// operations need not compile the JSON library.

#include <cpprest/json.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/code_page.h"
#include "portal/client/body.h"

namespace varnix::portal {

using Json = web::json::value;
using Members = std::vector<std::pair<std::string, Json>>;

/// Null for a text that is not JSON in UTF-8.
Json Parse(const std::string& text);

/// Compact, with each object's members in the order of their names' UTF-16 code units. None when a
/// text in it is not UTF-8.
std::optional<std::string> Serialize(const Json& value);

/// Hands the reply to `read`, which stops at the first member that is missing or of another type.
/// False when it did; what it has stored by then stays.
template <class Read>
bool ReadReply(const std::string& json, Read read) try {
  read(Parse(json));
  return true;
} catch (const web::json::json_exception&) {
  return false;
}

/// The same for a reader that fills one result, which starts out empty.
template <class Result, class Read>
Result ReadReplyInto(const std::string& json, Read read) {
  Result result{};
  ReadReply(json, [&](const Json& reply) { read(reply, result); });
  return result;
}

/// The body that `build` returns; none when it met a value that it could not write into.
template <class Build>
Body BuildBody(Build build) try {
  auto text = Serialize(build());
  return text ? Body({kJsonContentType, std::move(*text)}) : std::nullopt;
} catch (const web::json::json_exception&) {
  return std::nullopt;
}

// Members that must be there, with the type asked for.
inline const std::string& TextAt(const Json& object, const std::string& key) {
  return object.at(key).as_string();
}
inline std::wstring WideAt(const Json& object, const std::string& key) {
  return platform::Utf8ToWide(TextAt(object, key));
}
/// The portal names a choice, or another record, by an object with an id.
inline const std::string& IdAt(const Json& object, const std::string& key) {
  return TextAt(object.at(key), "id");
}
std::int64_t IntegerOf(const Json& value);

/// A text that may be missing.
inline std::string OptionalTextAt(const Json& object, const std::string& key) {
  return object.has_field(key) ? TextAt(object, key) : "";
}

/// The elements of a member that need not be there, nor be an array.
const web::json::array& ElementsAt(const Json& object, const std::string& key);

/// Appends what `read` makes of each element of `array`.
template <class Read, class Item>
void AppendEach(const Json& array, Read read, std::vector<Item>& items) {
  for (const Json& element : array.as_array()) items.push_back(read(element));
}

/// The items of the array at `key` of a reply, as far as they can be read.
template <class Read>
auto ReadList(const std::string& json, const std::string& key, Read read) {
  std::vector<std::invoke_result_t<Read, const Json&>> items;
  ReadReply(json, [&](const Json& reply) { AppendEach(reply.at(key), read, items); });
  return items;
}

inline Json Text(std::string_view utf8) { return Json::string(std::string(utf8)); }
inline Json Text(std::wstring_view wide) { return Json::string(platform::WideToUtf8(wide)); }
inline Json Object(Members members) { return Json::object(std::move(members)); }
inline Json Data(Members members) { return Object({{"data", Object(std::move(members))}}); }
inline Json Id(std::string_view id) { return Object({{"id", Text(id)}}); }

/// An array of what `form` makes of each item.
template <class Items, class Form>
Json ArrayOf(const Items& items, Form form) {
  std::vector<Json> elements;
  elements.reserve(items.size());
  for (const auto& item : items) elements.push_back(form(item));
  return Json::array(std::move(elements));
}

}  // namespace varnix::portal
