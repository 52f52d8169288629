/*
 * Offers low-level file services: a digest, an audit log, the creation of empty databases, and
 * lookups in the module folder. The free functions keep no state between calls. The CVXFileDir
 * methods all work from the folder given to SetModuleFolder, which therefore has to be called
 * first, and the rest of the program reaches the one instance through a global pointer.
 */
#include "varnix/roveder.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <tuple>

#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/files/file_replacement.h"
#include "platform/files/file_system.h"
#include "platform/files/path.h"

using namespace varnix::platform;

namespace {

// An empty database is its header.
struct DatabaseHeader {
  // Six letters and two zero bytes fill the field.
  char tag[8] = "VARNIX";
  std::int32_t kind;
  std::int32_t engine;
};
// The header is written as its bytes lie in memory, 8 + 4 + 4, so padding or a new field would
// change the file format.
static_assert(sizeof(DatabaseHeader) == 16);

CVXFileDir g_fileDirectory;

}  // namespace

CVXFileDir* g_pCVXFileDir = &g_fileDirectory;

// SHAKE256 yields as many bytes as are asked for, so `digest` is filled to exactly digestLength
// with raw bytes and no terminator. A shorter digest is the beginning of a longer one for the same
// text.
void GenHash(const char* text, int length, char* digest, int digestLength) {
  if (digest == nullptr || digestLength <= 0) return;
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                        EVP_MD_CTX_free);
  // A null text or a negative length is hashed as empty input.
  if (!context || EVP_DigestInit_ex(context.get(), EVP_shake256(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), text, text != nullptr ? std::max(length, 0) : 0) != 1 ||
      EVP_DigestFinalXOF(context.get(), reinterpret_cast<unsigned char*>(digest), digestLength) !=
          1) {
    throw std::runtime_error("SHAKE256 is not available");
  }
}

void VXAudit_RecordSysEvent(int code, int detail1, int detail2, int detail3,
                            const char* text) noexcept {
  std::string oneLine(TextOf(text));
  // Line breaks become spaces so that each event stays on one line of the log.
  std::ranges::replace_if(oneLine, [](char c) { return c == '\r' || c == '\n'; }, ' ');
  // A failed write is dropped, as the caller has no result to learn it from.
  std::ignore = AppendToFile("VXAUDIT.LOG", fmt::format("{}\t{}\t{}\t{}\t{}\t{}\r\n", Now(), code,
                                                        detail1, detail2, detail3, oneLine));
}

int VXFlat_CreateDB(const char* path, int kind, int engine, bool failIfExists) noexcept {
  const DatabaseHeader header{.kind = kind, .engine = engine};
  const IfExists ifExists = failIfExists ? IfExists::kFail : IfExists::kReplace;
  // The platform's error code is passed back as a plain number.
  return static_cast<int>(WriteFile(TextOf(path), BytesOf(header), ifExists).error());
}

void CVXFileDir::SetModuleFolder(const char* folder) { moduleFolder_ = TextOf(folder); }

void CVXFileDir::GetInstalledYears(std::int32_t* first, std::int32_t* last) const {
  std::set<std::int32_t> years;
  // A folder that cannot be listed counts as empty, and both years come out as 0.
  for (const std::string& name : ListFolder(moduleFolder_).value_or({})) {
    const auto year = ParseNumber<std::uint16_t>(name);
    // The name must be a number of four characters and a folder: with folders 2018, 2019 and 19
    // and a file 2020, the range is 2018 to 2019.
    if (year && name.size() == 4 && IsFolder(JoinPath(moduleFolder_, name))) years.insert(*year);
  }
  // The set is sorted, so its ends are the earliest and latest year. Gaps between them are not
  // reported.
  if (first != nullptr) *first = years.empty() ? 0 : *years.begin();
  if (last != nullptr) *last = years.empty() ? 0 : *years.rbegin();
}

void CVXFileDir::GetClientFilePath(char* path, int size, std::int32_t clientNumber,
                                   int year) const {
  if (path == nullptr || size <= 0) return;
  const std::string full = JoinPath(moduleFolder_, fmt::format("{}\\{}.DAT", year, clientNumber));
  // The strict comparison leaves room for the terminator: 20 characters need a size of 21. A path
  // that does not fit becomes empty, since a cut one would name another file.
  CopyText(path, std::ssize(full) < size ? full : "");
}
