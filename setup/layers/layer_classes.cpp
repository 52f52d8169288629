#include "frame/basic_state.h"
#include "frame/boundary.h"
#include "platform/files/file_system.h"
#include "platform/files/path.h"
#include "platform/text.h"
#include "setup/policy.h"
#include "varnix/ini_layers.h"

using namespace varnix;
using frame::Guarded;
using platform::TextOf;
using setup::HostPolicy;

namespace {

constexpr std::string_view kCompanySuffix = "_COMP";
constexpr std::string_view kWorkgroupSuffix = "_WORK";
constexpr std::string_view kGlobalSuffix = "EFSU";

// Until the host hands over its record, the basic state is the best there is.
std::string_view HostDataPath() {
  return platform::FieldText(g_pHostData != nullptr ? g_pHostData->dataPath : g_szDataPath);
}

std::string_view HostUserId() {
  return g_pHostData != nullptr ? platform::FieldText(g_pHostData->userId) : g_szUserId;
}

bool IsUserLayer(std::string_view fileName, int module) {
  const platform::PathParts parts = platform::SplitPath(fileName);
  return platform::StartsWithNoCase(parts.name, frame::ModuleFileName("", module)) &&
         platform::EqualsNoCase(parts.extension, ".INIT") &&
         !platform::EndsWithNoCase(parts.name, kCompanySuffix) &&
         !platform::EndsWithNoCase(parts.name, kWorkgroupSuffix);
}

}  // namespace

CVXCompanyINIFile::CVXCompanyINIFile() : CVXINIFile(HostDataPath(), g_nTxMode, kCompanyLayer) {
  Init();
}

CVXCompanyINIFile::CVXCompanyINIFile(const char* dataPath, int txMode)
    : CVXINIFile(TextOf(dataPath), txMode, kCompanyLayer) {
  Init();
}

void CVXCompanyINIFile::Init() {
  Describe("", kCompanySuffix, HostPolicy().isVX_COMPEncrytped());
  SetFormerName("ADMIN");
}

CVXWorkgroupINIFile::CVXWorkgroupINIFile(const char* workgroup)
    : CVXINIFile(HostDataPath(), g_nTxMode, kWorkgroupLayer) {
  Init(TextOf(workgroup));
}

CVXWorkgroupINIFile::CVXWorkgroupINIFile(const char* dataPath, int txMode, const char* workgroup)
    : CVXINIFile(TextOf(dataPath), txMode, kWorkgroupLayer) {
  Init(TextOf(workgroup));
}

void CVXWorkgroupINIFile::Init(std::string_view id) {
  Guarded([&] { id_ = id; });
  Describe(id, kWorkgroupSuffix, HostPolicy().isVX_WORKEncrytped());
}

CVXUserINIFile::CVXUserINIFile() : CVXINIFile(HostDataPath(), g_nTxMode, kUserLayer) {
  Init(HostUserId());
}

CVXUserINIFile::CVXUserINIFile(const char* dataPath, int txMode, const char* userId)
    : CVXINIFile(TextOf(dataPath), txMode, kUserLayer) {
  Init(TextOf(userId));
}

CVXUserINIFile::CVXUserINIFile(const CVXUserINIFileIterator& current)
    : CVXINIFile(current.GetDataPath(), current.GetTxMode(), kUserLayer) {
  Init(current.GetUserID());
}

void CVXUserINIFile::Init(std::string_view id) {
  Guarded([&] { id_ = id; });
  Describe(id, "", false);
  SetFormerName(id);
}

CVXEfileGblINIFile::CVXEfileGblINIFile(const char* efileId)
    : CVXINIFile(HostDataPath(), g_nTxMode, kEfileGlobalLayer) {
  Init(TextOf(efileId));
}

CVXEfileGblINIFile::CVXEfileGblINIFile(const char* dataPath, int txMode, const char* efileId)
    : CVXINIFile(TextOf(dataPath), txMode, kEfileGlobalLayer) {
  Init(TextOf(efileId));
}

void CVXEfileGblINIFile::Init(std::string_view id) {
  Guarded([&] { id_ = id; });
  Describe(id, kGlobalSuffix, HostPolicy().isVX_GBLEncrytped());
}

CVXUserINIFileIterator::CVXUserINIFileIterator() : txMode_(g_nTxMode) { Search(HostDataPath()); }

CVXUserINIFileIterator::CVXUserINIFileIterator(const char* dataPath, int txMode) : txMode_(txMode) {
  Search(TextOf(dataPath));
}

void CVXUserINIFileIterator::Search(std::string_view dataPath) {
  txMode_ = CVXINILayer(txMode_, kUserLayer).GetTxMode();
  Guarded([&] {
    dataPath_ = dataPath;
    const std::string folder = frame::ModuleFolder(dataPath, txMode_);
    for (const std::string& name : platform::ListFolder(folder).value_or({})) {
      if (IsUserLayer(name, txMode_)) paths_.push_back(folder + name);
    }
    std::ranges::sort(paths_, {}, [](std::string_view path) { return platform::ToUpper(path); });
  });
}

CVXUserINIFileIterator& CVXUserINIFileIterator::operator++() {
  current_ += IsValid();
  return *this;
}

CString CVXUserINIFileIterator::GetFullPath() const {
  return Guarded({}, [&] { return IsValid() != 0 ? CString(paths_[current_]) : CString(); });
}

CString CVXUserINIFileIterator::GetUserID() const {
  if (IsValid() == 0) return {};
  return Guarded({}, [&] {
    const std::size_t prefix = frame::ModuleFileName("", txMode_).size();
    return CString(platform::SplitPath(paths_[current_]).name.substr(prefix));
  });
}

bool CVXUserINIFileIterator::IsUser(const char* userId) const {
  return userId != nullptr && platform::EqualsNoCase(GetUserID(), userId);
}
