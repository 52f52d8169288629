#include "frame/settings.h"

#include <cmath>

#include "frame/error_log.h"
#include "frame/json_object.h"
#include "platform/code_page.h"
#include "platform/environment.h"
#include "platform/files/file_system.h"
#include "platform/files/native_path.h"

namespace varnix::frame {
namespace {

std::string SettingsPath() {
  const auto named = platform::EnvironmentValue("VARNIX_SETTINGS");
  return named ? platform::FromNativePath(*named) : "varnix-settings.json";
}

// `convert` turns the setting's JSON value into an optional result.
template <class Convert>
auto ReadSetting(const std::string& name, Convert convert) {
  auto settings = ParseJsonObject(platform::ReadFile(SettingsPath()).value_or(""));
  auto result = convert(settings ? (*settings)[name] : picojson::value());
  if (!result) ReportBadSetting(name);
  return result;
}

std::optional<std::int64_t> WholeNumber(const picojson::value& value, Bounds bounds) {
  if (!value.is<double>()) return std::nullopt;
  const double number = value.get<double>();
  if (number != std::floor(number) || number < static_cast<double>(bounds.lowest) ||
      number > static_cast<double>(bounds.highest)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(number);
}

}  // namespace

std::optional<std::string> TextSetting(const std::string& name) {
  return ReadSetting(name, [](const picojson::value& value) -> std::optional<std::string> {
    if (!value.is<std::string>() || value.get<std::string>().empty()) return std::nullopt;
    return platform::Utf8ToAnsi(value.get<std::string>());
  });
}

std::optional<std::int64_t> NumberSetting(const std::string& name, Bounds bounds) {
  return ReadSetting(name,
                     [&](const picojson::value& value) { return WholeNumber(value, bounds); });
}

std::optional<std::vector<std::int64_t>> NumbersSetting(const std::string& name, std::size_t count,
                                                        Bounds bounds) {
  using Numbers = std::vector<std::int64_t>;
  return ReadSetting(name, [&](const picojson::value& value) -> std::optional<Numbers> {
    if (!value.is<picojson::array>()) return std::nullopt;
    Numbers numbers;
    for (const picojson::value& element : value.get<picojson::array>()) {
      const auto number = WholeNumber(element, bounds);
      if (!number) return std::nullopt;
      numbers.push_back(*number);
    }
    if (numbers.size() != count) return std::nullopt;
    return numbers;
  });
}

void ReportBadSetting(const std::string& name) {
  Log("The installation setting {} is missing or malformed.", name);
}

}  // namespace varnix::frame
