#include "platform/system/automation.h"

namespace varnix::platform {
namespace {

// An exception may be of a type that lives in the server, so none may outlast it.
template <class Call>
std::invoke_result_t<Call> NothingIfItThrows(Call call) try {
  return call();
} catch (...) {
  return {};
}

}  // namespace

std::optional<AutomationObject> AutomationObject::Create(const std::string& progId) {
  const auto server = Module::LoadServer(progId);
  if (!server) return std::nullopt;
  auto* create = server->Find<decltype(VarnixCreateObject)>("VarnixCreateObject");
  if (create == nullptr) return std::nullopt;
  Dispatch* object = NothingIfItThrows([&] { return create(progId.c_str()); });
  if (object == nullptr) return std::nullopt;
  return AutomationObject(*server, object);
}

std::optional<Variant> AutomationObject::Invoke(std::int32_t id,
                                                std::span<const Variant> arguments) const {
  return NothingIfItThrows([&] { return object_->Invoke(id, arguments); });
}

}  // namespace varnix::platform
