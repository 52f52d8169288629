#include "services/event_log/event_line.h"

#include <fmt/compile.h>

#include "platform/clock.h"

namespace varnix::services {
namespace {

constexpr std::size_t kUsualLineSize = 512;

void AppendEscaped(std::string& line, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        line += "&amp;";
        break;
      case '<':
        line += "&lt;";
        break;
      case '>':
        line += "&gt;";
        break;
      case '\r':
      case '\n':
        break;
      default:
        line += c;
    }
  }
}

void AppendElement(std::string& line, std::string_view name, std::string_view text) {
  line.append("<").append(name).append(text.empty() ? "/>" : ">");
  if (text.empty()) return;
  AppendEscaped(line, text);
  line.append("</").append(name).append(">");
}

void AppendElement(std::string& line, std::string_view name, std::int32_t number) {
  AppendElement(line, name, fmt::format_int(number).c_str());
}

std::string LocalTimeText(std::int32_t seconds) {
  const auto t = platform::ToLocalTime(std::max(seconds, 0)).value_or(platform::LocalTime{});
  return fmt::format(FMT_COMPILE("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}"), t.year, t.month, t.day,
                     t.hour, t.minute, t.second);
}

}  // namespace

std::string EventLine(const AuditRecord& record) {
  std::string line;
  line.reserve(kUsualLineSize);
  line += "<AuditRecord>";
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
  line += "</AuditRecord>";
  return line;
}

}  // namespace varnix::services
