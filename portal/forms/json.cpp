#include "portal/forms/json.h"

#include <algorithm>

#include "portal/forms/common.h"

namespace varnix::portal {
namespace {

// The JSON library orders names by their bytes, which differs for characters beyond U+FFFF.
Json InUtf16Order(const Json& value) {
  if (value.is_array()) return ArrayOf(value.as_array(), InUtf16Order);
  if (!value.is_object()) return value;

  Members members;
  members.reserve(value.size());
  for (const auto& [name, member] : value.as_object()) {
    members.emplace_back(name, InUtf16Order(member));
  }
  std::ranges::sort(members, {}, [](const auto& member) {
    return platform::WideToUtf16(platform::Utf8ToWide(member.first));
  });
  return Json::object(std::move(members), /*keep_order=*/true);
}

}  // namespace

Json Parse(const std::string& text) try {
  if (!platform::IsUtf8(text)) return {};
  std::error_code error;
  Json value = Json::parse(text, error);
  return error ? Json() : std::move(value);
} catch (const std::range_error&) {
  return {};  // An escape that spells half a character.
}

std::optional<std::string> Serialize(const Json& value) {
  std::string text = InUtf16Order(value).serialize();
  if (!platform::IsUtf8(text)) return std::nullopt;
  return text;
}

std::int64_t IntegerOf(const Json& value) {
  if (!value.is_integer()) throw web::json::json_exception("not an integer");
  return value.as_number().to_int64();
}

const web::json::array& ElementsAt(const Json& object, const std::string& key) {
  static const Json kNone = Json::array();
  return (object.has_array_field(key) ? object.at(key) : kNone).as_array();
}

std::string ReadBareText(const std::string& json) {
  const Json reply = Parse(json);
  return reply.is_string() ? reply.as_string() : "";
}

std::string ReadDataId(const std::string& json) {
  return ReadReplyInto<std::string>(
      json, [](const Json& reply, std::string& id) { id = IdAt(reply, "data"); });
}

}  // namespace varnix::portal
