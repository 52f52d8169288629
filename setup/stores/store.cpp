#include <fmt/format.h>

#include "frame/basic_state.h"
#include "frame/host_buffer.h"
#include "platform/files/file_system.h"
#include "platform/files/path.h"
#include "setup/stores/global_layer.h"
#include "setup/stores/sections.h"
#include "setup/stores/transaction.h"
#include "varnix/setup_stores.h"

using namespace varnix;
using namespace varnix::setup;
using frame::Guarded;
using platform::EqualsNoCase;

CSetupIO::CSetupIO(int keyCount, const char* folder, int txMode) : txMode_(txMode) {
  Guarded([&] {
    keys_.resize(std::max(keyCount, 0));
    folder_ = platform::TextOf(folder);
  });
}

void CSetupIO::Bind(std::initializer_list<Key> keys) {
  Guarded([&] { keys_ = keys; });
}

void CSetupIO::Clear() { std::ranges::fill(keys_, Key()); }

void CSetupIO::Claim(const std::int32_t& counter) {
  for (Key& key : keys_) key.claimed |= key.counter && key.member == &counter;
}

void CSetupIO::ForgetClaims() {
  for (Key& key : keys_) key.claimed = false;
}

void CSetupIO::BuildIniFilePath(char* path) {
  txMode_ != 0 ? BuildModulePath("EFSU", path) : BuildPathOf("", path);
}

void CSetupIO::BuildModulePath(std::string_view suffix, char* path) const {
  Guarded([&] { BuildPathOf(frame::ModuleFile(suffix, "", txMode_), path); });
}

// A path that was cut short would name another file.
void CSetupIO::BuildPathOf(std::string_view name, char* path) const {
  frame::StoreWhole(frame::HostBuffer(path, platform::kMaxPath),
                    Guarded({}, [&] { return platform::JoinPath(folder_, name) + ".GBL"; }));
}

const std::string& CSetupIO::Path() {
  if (path_.empty()) {
    char path[platform::kMaxPath] = {};
    BuildIniFilePath(path);
    path_ = platform::FieldText(path);
  }
  return path_;
}

bool CSetupIO::bFileExists() {
  return Guarded(false, [&] { return platform::Exists(Path()) || IsSealed(Path()); });
}

std::string CSetupIO::SelectSection(int sectionIndex) {
  sectionIndex_ = sectionIndex;
  return BuildSectionTag(txMode_, sectionIndex).GetString();
}

bool CSetupIO::Read(int sectionIndex, int& code) {
  code = Guarded(static_cast<int>(platform::Error::kGeneralFailure), [&] {
    const std::string tag = SelectSection(sectionIndex);
    const auto text = StoreFile::Read(Path(), platform::Access::kReadWrite);
    if (!text) return static_cast<int>(text.error());
    return ReadSection(*text, tag) ? 0 : kSectionNotFound;
  });
  return code == 0;
}

bool CSetupIO::Write(int sectionIndex, int&) {
  return Guarded(false, [&] {
    Transaction transaction(*this);
    transaction.KeepCounters(sectionIndex);
    return transaction.Write(sectionIndex) && transaction.Commit();
  });
}

bool CSetupIO::RemoveSection(CIniLineFileIO& file, const char* tag) {
  if (tag == nullptr) return false;
  return Guarded(false, [&] {
    return file.Change([&](std::string& text) { return RemoveSections(text, tag); });
  });
}

bool CSetupIO::ReadSection(std::string_view text, std::string_view tag, bool unclaimedCounters) {
  const auto takes = [&](const Key& key, std::string_view name) {
    return key.name != nullptr && EqualsNoCase(key.name, name) &&
           (!unclaimedCounters || (key.counter && !key.claimed));
  };
  bool found = false;
  for (std::size_t position = 0; const auto line = NextLine(text, position);) {
    if (const auto header = TagOf(line->text)) {
      if (found) break;
      found = EqualsNoCase(*header, tag);
    } else if (found) {
      const auto [name, value] = SplitKeyLine(line->text);
      for (Key& key : keys_) {
        if (!takes(key, name)) continue;
        key.Assign(value);
        key.claimed = false;
      }
    }
  }
  return found;
}

bool CSetupIO::WriteSection(std::string& text, std::string_view tag) const {
  std::vector<std::string> lines = {fmt::format("[{}]", tag)};
  for (const Key& key : keys_) {
    if (key.name != nullptr) lines.push_back(fmt::format("{}={}", key.name, key.Text()));
  }
  const auto breaksLine = [](std::string_view line) {
    return line.find_first_of("\r\n") != std::string_view::npos;
  };
  // The last line may be a header of this very section, which counts once it has an end.
  EndLastLine(text);
  if (std::ranges::any_of(lines, breaksLine) || !RemoveSections(text, tag)) return false;
  for (const std::string& line : lines) AppendLine(text, line);
  return true;
}

void CSetupIO::Key::Assign(std::string_view text) const {
  if (type == kNumber) *static_cast<std::int32_t*>(member) = platform::LeadingNumber(text);
  if (type == kText) *static_cast<CString*>(member) = CString(text);
}

std::string CSetupIO::Key::Text() const {
  if (type == kNumber) return std::to_string(*static_cast<const std::int32_t*>(member));
  return type == kText ? static_cast<const CString*>(member)->GetString() : "???";
}

CAuditSetupIO::CAuditSetupIO(const char* folder, int txMode) : CSetupIO(0, folder, txMode) {
  Bind({{"ClientEvents", values_.clientEvents}, {"SystemEvents", values_.systemEvents}});
}

CString CAuditSetupIO::BuildSectionTag(int, int) { return "AUDIT-TRAIL"; }

CMR69SetupIO::CMR69SetupIO(const char* folder, int txMode) : CSetupIO(0, folder, txMode) {
  Bind({{"Version", values_.version},
        {"CorrectSetup", values_.correctSetup},
        {"MR69PrepNum", values_.prepNum},
        {"MR69PrepPW", values_.prepPw},
        {"MR69RetrieveT1", values_.retrieveT1},
        {"MR69InsertKws", values_.insertKeywords},
        {"MR69Auto", values_.automatic}});
}

void CMR69SetupIO::BuildIniFilePath(char* path) { BuildPathOf("VXMR69SU", path); }

CString CMR69SetupIO::BuildSectionTag(int, int) { return "MR-69"; }
