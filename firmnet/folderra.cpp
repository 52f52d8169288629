#include "varnix/folderra.h"

#include "frame/basic_state.h"
#include "frame/boundary.h"
#include "platform/system/automation.h"
#include "platform/text.h"
#include "setup/record.h"

namespace varnix::firmnet {
namespace {

using platform::AutomationObject;

// The cabinet's methods, by dispatch id.
enum Method {
  CabinetDataDirectory = 3,
  CabinetSetDataDirectory = 4,
  CabinetHasClient = 5,
  CabinetOpenClient = 6,
  CabinetOpen = 7,
  CabinetDatapathList = 18,
  CabinetAddClient = 23,
  CabinetSetClientEmail = 29,
  CabinetSetClientSIN = 35,
};

constexpr std::int32_t kDataDirectoryField = 10665;
constexpr std::size_t kDataDirectoryWidth = 256;
constexpr std::int8_t kAlreadyCurrent = -1;

// The cabinet for the length of one export. A failed call throws, since every later step of the
// export would rest on an answer that it did not get.
class Cabinet {
 public:
  // What `work` makes of the cabinet; the empty result when that is missing or fails.
  template <class Work>
  static auto With(Work work) {
    using Outcome = std::invoke_result_t<Work, const Cabinet&>;
    return frame::Guarded({}, [&]() -> Outcome {
      auto object = AutomationObject::Create("Folderra.Application");
      try {
        return object ? work(Cabinet(std::move(*object))) : Outcome();
      } catch (const Failure&) {
        return Outcome();
      }
    });
  }

  template <class... Arguments>
  std::int8_t Call(Method method, const Arguments&... arguments) const {
    return Checked(object_.Call<std::int8_t>(method, {ToVariant(arguments)...}));
  }

  std::string Text(Method method) const {
    return platform::WideToAnsi(Checked(object_.Call<std::wstring>(method, {})));
  }

 private:
  struct Failure : std::exception {};

  explicit Cabinet(AutomationObject object) : object_(std::move(object)) {}

  static platform::Variant ToVariant(std::int32_t number) { return number; }
  static platform::Variant ToVariant(std::string_view text) { return platform::AnsiToWide(text); }

  template <class T>
  static T Checked(std::optional<T> result) {
    if (!result) throw Failure();
    return std::move(*result);
  }

  AutomationObject object_;
};

std::string ClientId(std::int32_t clientNumber) {
  if (clientNumber == 0 && g_pHostData != nullptr) clientNumber = g_pHostData->clientNumber;
  const auto letter = frame::ModuleLetter();
  return (letter ? std::string(1, *letter) : "") + std::to_string(clientNumber);
}

std::string CurrentDirectory(const Cabinet& cabinet) {
  return std::string(platform::Trim(cabinet.Text(CabinetDataDirectory)));
}

std::vector<CString> Directories(const Cabinet& cabinet) {
  const std::string list = cabinet.Text(CabinetDatapathList);
  auto pieces = platform::Split(list, '\t');
  if (pieces.back().empty()) pieces.pop_back();
  return {pieces.begin(), pieces.end()};
}

std::int8_t SelectDirectory(const Cabinet& cabinet, const CString& directory) {
  const std::vector<CString> known = Directories(cabinet);
  if (directory == CurrentDirectory(cabinet)) return kAlreadyCurrent;
  if (std::ranges::find(known, directory) == known.end()) return 0;
  return cabinet.Call(CabinetSetDataDirectory, directory);
}

std::int8_t SetClientText(Method method, std::int32_t clientNumber, const CString& text,
                          const CString& directory) {
  return Cabinet::With([&](const Cabinet& cabinet) {
    const CString where = directory.IsEmpty() ? cabinet.Text(CabinetDataDirectory) : directory;
    return cabinet.Call(method, ClientId(clientNumber), text, where);
  });
}

}  // namespace
}  // namespace varnix::firmnet

using namespace varnix;
using namespace varnix::firmnet;

bool IsFolderraIntegrated() {
  return Cabinet::With([](const Cabinet&) { return true; });
}

CString GetFolderraClientID(std::int32_t clientNumber) {
  return frame::Guarded({}, [&] { return ClientId(clientNumber); });
}

CString GetFolderraDataDirectory(bool useSetup, bool forceSetup) {
  return frame::Guarded({}, [&] {
    const auto inSetup = useSetup ? setup::ReadText(kDataDirectoryField, kDataDirectoryWidth) : "";
    const bool setupWins = useSetup && (forceSetup || !inSetup.empty());
    return setupWins ? std::string(platform::Trim(inSetup)) : Cabinet::With(CurrentDirectory);
  });
}

std::vector<CString> GetFolderraDatapathList() { return Cabinet::With(Directories); }

std::int8_t SetFolderraDataDirectory(const CString& directory) {
  return Cabinet::With([&](const Cabinet& cabinet) { return SelectDirectory(cabinet, directory); });
}

std::int8_t OpenFolderra(std::int32_t clientNumber) {
  return Cabinet::With([&](const Cabinet& cabinet) {
    SelectDirectory(cabinet, GetFolderraDataDirectory(true, false));
    const std::string id = ClientId(clientNumber);
    return cabinet.Call(CabinetHasClient, id) != 0 ? cabinet.Call(CabinetOpenClient, id)
                                                   : cabinet.Call(CabinetOpen, 1);
  });
}

bool IsFldrClientExist(std::int32_t clientNumber) {
  return Cabinet::With([&](const Cabinet& cabinet) {
    return cabinet.Call(CabinetHasClient, ClientId(clientNumber)) != 0;
  });
}

std::int8_t AddClientToFolderra(std::int32_t clientNumber, const CString& name, CString directory) {
  return SetClientText(CabinetAddClient, clientNumber, name, directory);
}

int SetFolderraClientEmail(std::int32_t clientNumber, const CString& email, CString directory) {
  return SetClientText(CabinetSetClientEmail, clientNumber, email, directory);
}

int SetFolderraClientSIN(std::int32_t clientNumber, const CString& sin, CString directory) {
  return SetClientText(CabinetSetClientSIN, clientNumber, sin, directory);
}
