// The document cabinet's automation server, reduced to a folder of files. See testkit/cabinet.h.

#include <stdexcept>

#include "platform/code_page.h"
#include "platform/files/file_replacement.h"
#include "platform/files/file_system.h"
#include "testkit/peers/journal.h"
#include "varnix/platform/automation.h"

namespace {

using namespace varnix::platform;

std::string Read(const std::string& name) { return ReadFile("cabinet/" + name).value_or(""); }

std::int8_t Write(const std::string& name, const std::string& text) {
  return WriteFile("cabinet/" + name, text) ? 1 : 0;
}

class Cabinet : public Dispatch {
 public:
  std::optional<Variant> Invoke(std::int32_t id, std::span<const Variant> arguments) override {
    const auto text = [&](int i) { return WideToUtf8(std::get<std::wstring>(arguments[i])); };
    std::string call = std::to_string(id);
    if (call == Read("broken")) throw std::runtime_error("the cabinet is broken");
    for (int i = 0; i < std::ssize(arguments); ++i) {
      const auto* number = std::get_if<std::int32_t>(&arguments[i]);
      call += '|' + (number != nullptr ? std::to_string(*number) : text(i));
    }
    varnix::testkit::Record("cabinet", call);

    const auto known = [&] { return Exists("cabinet/client-" + text(0)); };
    switch (id) {
      case 3:
        return Utf8ToWide(Read("current"));
      case 4:
        return Write("current", text(0));
      case 5:
      case 6:
        return static_cast<std::int8_t>(known());
      case 7:
        return std::int8_t{2};
      case 18:
        return Utf8ToWide(Read("directories"));
      case 23:
        return Write("client-" + text(0), text(1));
      case 29:
      case 35:
        return static_cast<std::int8_t>(known() ? 1 : -2);
      default:
        return std::nullopt;
    }
  }
};

}  // namespace

Dispatch* VarnixCreateObject(const char*) { return new Cabinet; }
