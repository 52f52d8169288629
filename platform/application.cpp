/*
 * Connects the library to the host's CWinApp object, if there is one. Its constructor puts it into
 * `g_application`, and the free functions and guard objects look there anew at every call, falling
 * back to an empty or given value when they find null. CWinApp's own lookups find nothing and its
 * own notifications do nothing, so a bare CWinApp gives the same results as none. The names of
 * extension modules are kept apart from this, in a list with its own mutex.
 */
#include <mutex>

#include "platform/host.h"
#include "platform/posix.h"
#include "platform/text.h"

namespace varnix::platform {
namespace {

std::atomic<CWinApp*> g_application = nullptr;

struct ExtensionChain {
  std::mutex mutex;
  std::vector<const char*> names;
};

// None means either no application or no such entry, so callers need just one fallback.
std::optional<std::string> FindProfileValue(std::string_view section, std::string_view key) {
  const CWinApp* application = Application();
  return application != nullptr ? application->FindProfileValue(section, key) : std::nullopt;
}

void TellHost(void (CWinApp::*change)(bool), bool state) {
  if (CWinApp* application = Application()) (application->*change)(state);
}

}  // namespace

CWinApp* Application() { return g_application; }

HWND MainWindow() {
  const CWinApp* application = Application();
  return application != nullptr ? application->GetMainWindow() : HWND{};
}

std::string ProfileText(std::string_view section, std::string_view key, std::string_view fallback) {
  return FindProfileValue(section, key).value_or(std::string(fallback));
}

// The fallback replaces a missing entry alone; an entry that exists goes to `LeadingNumber`,
// whatever its text.
std::int32_t ProfileNumber(std::string_view section, std::string_view key, std::int32_t fallback) {
  const auto value = FindProfileValue(section, key);
  return value ? LeadingNumber(*value) : fallback;
}

std::string HostString(unsigned id) {
  const CWinApp* application = Application();
  return application != nullptr ? application->FindString(id).value_or("") : "";
}

WaitCursor::WaitCursor() { TellHost(&CWinApp::DoWaitCursor, true); }
WaitCursor::~WaitCursor() { TellHost(&CWinApp::DoWaitCursor, false); }

DisabledWindows::DisabledWindows() { TellHost(&CWinApp::EnableWindows, false); }
DisabledWindows::~DisabledWindows() { TellHost(&CWinApp::EnableWindows, true); }

ExtensionModule::ExtensionModule(const char* name) : name_(name) {
  auto& chain = Immortal<ExtensionChain>();
  const std::scoped_lock lock(chain.mutex);
  chain.names.push_back(name_);
}

ExtensionModule::~ExtensionModule() {
  auto& chain = Immortal<ExtensionChain>();
  const std::scoped_lock lock(chain.mutex);
  // Compares addresses, not letters: an equal name stored elsewhere stays in the list.
  std::erase(chain.names, name_);
}

}  // namespace varnix::platform

using namespace varnix::platform;

// A later application takes the place of an earlier one.
CWinApp::CWinApp(std::string name) : name_(std::move(name)) { g_application = this; }

CWinApp::~CWinApp() {
  CWinApp* self = this;
  // Clears the pointer only while it still names this object. If A and then B were constructed,
  // destroying A leaves B in place.
  g_application.compare_exchange_strong(self, nullptr);
}

std::vector<std::string> CWinApp::GetExtensions() {
  auto& chain = Immortal<ExtensionChain>();
  const std::scoped_lock lock(chain.mutex);
  // The strings are copied before the lock is released.
  return {chain.names.begin(), chain.names.end()};
}

std::optional<std::string> CWinApp::FindProfileValue(std::string_view, std::string_view) const {
  return std::nullopt;
}

std::optional<std::string> CWinApp::FindString(unsigned) const { return std::nullopt; }

std::optional<DialogTemplate> CWinApp::FindDialog(unsigned) const { return std::nullopt; }

std::optional<Bitmap> CWinApp::FindBitmap(unsigned) const { return std::nullopt; }

bool CWinApp::OnIdle(int) { return false; }

void CWinApp::DoWaitCursor(bool) {}

void CWinApp::EnableWindows(bool) {}
