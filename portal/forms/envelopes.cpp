#include "portal/forms/envelopes.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

#include "platform/text.h"
#include "portal/forms/json.h"
#include "portal/forms/words.h"

namespace varnix::portal {
namespace {

constexpr Words<EsignStatus, 11> kEventWords = {
    {"", "uploading", "pending", "revoked", "viewed", "expired", "declined", "signed", "agreed",
     "reviewed", "retrieved"},
    EsignStatus::kNone};
constexpr auto kSigned = static_cast<std::int32_t>(EsignStatus::kSigned);

struct TimeField {
  std::string_view prefix;
  std::size_t digits;
  int lowest, highest;
};

constexpr TimeField kTimeFields[] = {{"", 4, 0, 9999}, {"-", 2, 1, 12}, {"-", 2, 1, 31},
                                     {"T", 2, 0, 23},  {":", 2, 0, 59}, {":", 2, 0, 60}};

std::optional<int> TakeField(std::string_view& text, const TimeField& field) {
  if (!text.starts_with(field.prefix)) return std::nullopt;
  text.remove_prefix(field.prefix.size());
  const std::string_view digits =
      text.substr(0, std::min(field.digits, text.find_first_not_of("0123456789")));
  text.remove_prefix(digits.size());
  const auto value = platform::ParseNumber<int>(digits);
  return value >= field.lowest && value <= field.highest ? value : std::nullopt;
}

// "2021-03-04T05:06:07Z" in seconds since 1970, or -1 when 32 bits cannot hold that. Something must
// follow the seconds, but whatever it is, the time is taken as UTC.
std::optional<std::int32_t> TimeAt(const Json& object, const std::string& key) {
  std::string_view text = TextAt(object, key);
  std::array<int, std::size(kTimeFields)> fields{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto value = TakeField(text, kTimeFields[i]);
    if (!value || text.empty()) return std::nullopt;
    fields[i] = *value;
  }
  using namespace std::chrono;
  const auto [y, m, d, hour, minute, second] = fields;
  const sys_seconds time =
      sys_days(year(y) / m / d) + hours(hour) + minutes(minute) + seconds(second);
  const std::int64_t count = time.time_since_epoch().count();
  return std::in_range<std::int32_t>(count) ? static_cast<std::int32_t>(count) : -1;
}

std::int32_t StatusOf(const Json& event) {
  return static_cast<std::int32_t>(kEventWords.ValueOf(TextAt(event, "event")));
}

void ReadGuids(const Json& envelope, EsignEvent& result) {
  platform::SetFieldText(result.envelopeGuid, TextAt(envelope, "guid"));
  if (const auto& documents = ElementsAt(envelope, "documents"); documents.size() != 0) {
    platform::SetFieldText(result.documentGuid, TextAt(documents.at(0), "guid"));
  }
}

// Of two events at one time the later in the list wins, unless the earlier is the signature.
void TakeIfLatest(const Json& event, EsignEventWithComment& latest) {
  if (event.has_string_field("comment")) latest.comment = WideAt(event, "comment");
  const auto time = TimeAt(event, "timestamp");
  if (!time || *time < latest.timestamp) return;
  if (*time == latest.timestamp && latest.status == kSigned) return;
  latest.timestamp = *time;
  latest.status = StatusOf(event);
}

}  // namespace

EsignEvent ReadNewEnvelope(const std::string& json) {
  return ReadReplyInto<EsignEvent>(json, [](const Json& envelope, EsignEvent& first) {
    ReadGuids(envelope, first);
    const auto& events = ElementsAt(envelope, "events");
    if (!envelope.has_array_field("documents") || events.size() == 0) return;
    first.status = StatusOf(events.at(0));
    first.timestamp = TimeAt(events.at(0), "timestamp").value_or(0);
  });
}

EsignEventWithComment ReadEnvelope(const std::string& json) {
  return ReadReplyInto<EsignEventWithComment>(json, [](const Json& envelope, auto& latest) {
    ReadGuids(envelope, latest);
    const bool isSigned =
        TextAt(envelope, "status") == "signed" && envelope.has_string_field("signed");
    if (const auto time = isSigned ? TimeAt(envelope, "signed") : std::nullopt) {
      latest.timestamp = *time;
      latest.status = kSigned;
      return;
    }
    for (const Json& event : ElementsAt(envelope, "events")) TakeIfLatest(event, latest);
  });
}

std::wstring ReadDocumentName(const std::string& json) {
  return ReadReplyInto<std::wstring>(
      json, [](const Json& document, std::wstring& name) { name = WideAt(document, "name"); });
}

}  // namespace varnix::portal
