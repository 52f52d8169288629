#include "portal/forms/filehall.h"

#include "portal/forms/json.h"

namespace varnix::portal {
namespace {

constexpr std::size_t kDateLength = 10;

DocumentInfo DocumentFrom(const Json& form) {
  const bool hasSize = form.has_field("originalItemSize");
  return {.createdDate = OptionalTextAt(form, "createdDate"),
          .modifiedDate = OptionalTextAt(form, "modifiedDate"),
          .id = OptionalTextAt(form, "id"),
          .name = platform::Utf8ToWide(OptionalTextAt(form, "name")),
          .status = OptionalTextAt(form, "status"),
          .originalItemSize =
              hasSize ? static_cast<std::int32_t>(IntegerOf(form.at("originalItemSize"))) : 0};
}

Json AnswerValue(const std::string& ansi) {
  if (ansi == "true" || ansi == "false") return Json(ansi == "true");
  return Text(platform::AnsiToUtf8(ansi));
}

}  // namespace

std::vector<DocumentInfo> ReadDocuments(const std::string& json) {
  return ReadList(json, "data", DocumentFrom);
}

std::vector<std::int16_t> ReadDocumentYears(const std::string& json) {
  return ReadList(json, "data",
                  [](const Json& year) { return static_cast<std::int16_t>(IntegerOf(year)); });
}

std::vector<std::string> ReadTemplateNames(const std::string& json) {
  return ReadList(json, "items", [](const Json& item) { return TextAt(item, "name"); });
}

QuestionnaireStatus ReadQuestionnaire(const std::string& json) {
  return ReadReplyInto<QuestionnaireStatus>(json, [](const Json& reply, auto& status) {
    const Json& data = reply.at("data");
    status.kind = TextAt(data, "kind");
    status.complete = data.at("complete").as_bool();
    const std::wstring time = status.complete ? WideAt(data, "completedOn") : L"";
    if (time.size() >= kDateLength) {
      status.completedOn = platform::WideToUtf8(time.substr(0, kDateLength));
    }
  });
}

Body DefaultTaxYearBody(std::string_view clientId, std::int16_t taxYear) {
  return BuildBody(
      [&] { return Data({{"clientId", Text(clientId)}, {"defaultTaxYear", taxYear}}); });
}

Body QuestionnaireBody(std::string_view kind) {
  return BuildBody([&] { return Data({{"kind", Text(kind)}}); });
}

Body AnswersBody(const std::map<std::string, std::string>& answers) {
  return BuildBody([&] {
    Members members;
    members.reserve(answers.size());
    for (const auto& [key, answer] : answers) {
      members.emplace_back(key, Object({{"value", AnswerValue(answer)}}));
    }
    return Data(std::move(members));
  });
}

}  // namespace varnix::portal
