/*
 * Turns an audit record into one XML element on a single line. EventLine appends a child element
 * for each field to one buffer, and the overloads of AppendElement bring numbers and texts to the
 * same path, where the text is escaped. An empty field keeps its element, so the children and
 * their order are the same for all records.
 */
#include "services/event_log/event_line.h"

#include <fmt/compile.h>

#include "platform/clock.h"

namespace varnix::services {
namespace {

using namespace std::string_view_literals;
using Line = fmt::memory_buffer;

// Quotes stay as they are, since the text stands between tags and not in an attribute.
void AppendEscaped(Line& line, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        line.append("&amp;"sv);
        break;
      case '<':
        line.append("&lt;"sv);
        break;
      case '>':
        line.append("&gt;"sv);
        break;
      // Dropped without a substitute, so "a\r\nb" becomes "ab". The upload splits a file at each
      // LF, and a break in a memo would cut its record in two.
      case '\r':
      case '\n':
        break;
      default:
        line.push_back(c);
    }
  }
}

void AppendTag(Line& line, std::string_view opening, std::string_view name,
               std::string_view closing) {
  for (const std::string_view piece : {opening, name, closing}) line.append(piece);
}

void AppendElement(Line& line, std::string_view name, std::string_view text) {
  // An empty memo becomes "<Memo/>".
  if (text.empty()) return AppendTag(line, "<", name, "/>");
  AppendTag(line, "<", name, ">");
  AppendEscaped(line, text);
  AppendTag(line, "</", name, ">");
}

void AppendElement(Line& line, std::string_view name, std::int32_t number) {
  AppendElement(line, name, fmt::format_int(number).c_str());
}

std::string LocalTimeText(std::int32_t seconds) {
  // A negative time counts as 0, and one that cannot be converted is written with the values of a
  // default LocalTime.
  const auto t = platform::ToLocalTime(std::max(seconds, 0)).value_or(platform::LocalTime{});
  return fmt::format(FMT_COMPILE("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}"), t.year, t.month, t.day,
                     t.hour, t.minute, t.second);
}

}  // namespace

std::string EventLine(const AuditRecord& record) {
  Line line;
  line.append("<AuditRecord>"sv);
  AppendElement(line, "ClientNumber", record.ClientNumber);
  AppendElement(line, "ClientStatus", record.ClientStatus);
  AppendElement(line, "DateTime", LocalTimeText(record.DateTime));
  AppendElement(line, "VarnixVer", record.VarnixVer);
  AppendElement(line, "Duration", record.Duration);
  AppendElement(line, "EventId", record.EventId);
  AppendElement(line, "Memo", record.Memo);
  AppendElement(line, "PCName", record.PCName);
  AppendElement(line, "PlanId", record.PlanId);
  AppendElement(line, "TaxYear", record.TaxYear);
  AppendElement(line, "TxMode", record.TxMode);
  AppendElement(line, "UserId", record.UserId);
  line.append("</AuditRecord>"sv);
  return fmt::to_string(line);
}

}  // namespace varnix::services
