#include "platform/system/help_viewer.h"

#include "platform/host.h"
#include "platform/posix.h"
#include "platform/system/module.h"

namespace varnix::platform {
namespace {

// Never unloaded, because its windows outlive every call.
struct Viewer {
  Result<Module> module = Error::kModuleNotFound;
};

template <class Function>
Function* FindInViewer(const char* name) {
  Result<Module>& module = Immortal<Viewer>().module;
  if (!module) module = Module::LoadServer("Varnix.HelpViewer");
  if (!module) module = Module::Load("hhctrl.ocx");
  return module ? module->Find<Function>(name) : nullptr;
}

}  // namespace

bool ShowHelp(const HelpWindowType& type, const std::string& address) {
  const auto define = FindInViewer<decltype(HelpDefineWindowType)>("HelpDefineWindowType");
  const auto display = FindInViewer<decltype(HelpDisplayTopic)>("HelpDisplayTopic");
  if (define == nullptr || display == nullptr) return false;
  define(MainWindow(), &type);
  return display(MainWindow(), address.c_str()) != HWND{};
}

void CloseHelpWindows() {
  if (const auto close = FindInViewer<decltype(HelpCloseAll)>("HelpCloseAll")) close(MainWindow());
}

}  // namespace varnix::platform
