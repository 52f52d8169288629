#include "varnix/passwords.h"

#include "frame/host_buffer.h"
#include "platform/bytes.h"
#include "platform/text.h"
#include "setup/security/scrambler.h"
#include "varnix/security_file.h"
#include "varnix/setup_record.h"
#include "varnix/startup.h"

namespace varnix::setup {
namespace {

using FieldSpan = std::span<char, sizeof(PasswordField)>;

constexpr std::int32_t kClearType = 0;
constexpr std::int32_t kScrambledType = 2;

// The setup record holds the password in one place and its digest in another.
struct PasswordBlock {
  static constexpr std::int32_t kOffset = 3460;
  std::int32_t type = kClearType;
  std::int32_t length = sizeof(PasswordField);
  PasswordField field = {};
  std::int32_t digestCheck = 0;
};

struct DigestBlock {
  static constexpr std::int32_t kOffset = 5196;
  std::int32_t kind = 1;
  std::int32_t length = sizeof digest;
  char digest[512] = {};
};
static_assert(sizeof(PasswordBlock) == 44 && sizeof(DigestBlock) == 520);

template <class Block>
bool Transfer(HANDLE setupFile, Block& block, bool write) {
  return lSeekReadOrWrite(Block::kOffset, &block, sizeof block, setupFile, write ? 1 : 0,
                          FILE_BEGIN) == 1;
}

FieldSpan FieldAt(char* field) { return FieldSpan(field, FieldSpan::extent); }

// False when the key material is needed and missing.
bool Unscramble(std::int32_t type, FieldSpan scrambled, FieldSpan clear) {
  const auto stored = platform::Load<PasswordField>(scrambled);
  if (type == kClearType) platform::Store(clear, 0, stored);
  if (type != kScrambledType) return true;

  const auto scrambler = Scrambler::OfInstallation();
  if (!scrambler) return false;
  scrambler->cipher().Apply(scrambled);
  platform::Store(clear, 0, scrambler->Unscramble(stored));
  return true;
}

std::string CurrentPassword(bool* required) {
  cSecFile file;
  PasswordField master{};
  if (!file.Init(g_szDataPath, g_nTxMode, 0) ||
      !ReadScrambledPassword(g_hSetupFile, master.data()) || !file.ReadFileHead()) {
    return {};
  }
  const bool needed = file.GetNeedForPW() == 1;
  if (required != nullptr) *required = needed;

  const std::string key(needed ? platform::FieldText(master) : "");
  file.LoadUserRecord(g_szUserId, key.c_str(),
                      needed ? cSecFile::kByMasterPassword : cSecFile::kByUserPassword);
  return std::string(platform::FieldText(file.currentUser.signIn.password));
}

}  // namespace
}  // namespace varnix::setup

using namespace varnix;
using namespace varnix::setup;
using frame::Guarded;

void ScramblePasswordField(char* clear, char* scrambled, std::int32_t* type, bool scramble,
                           std::int32_t* keyCheck) {
  if (clear == nullptr || scrambled == nullptr || type == nullptr) return;
  Guarded([&] {
    if (!scramble) Unscramble(*type, FieldAt(scrambled), FieldAt(clear));
    const auto scrambler =
        scramble || keyCheck != nullptr ? Scrambler::OfInstallation() : std::nullopt;
    if (!scrambler) return;
    if (keyCheck != nullptr) *keyCheck = scrambler->cipher().KeyCheck();
    if (!scramble) return;
    platform::Store(FieldAt(scrambled), 0,
                    scrambler->Scramble(platform::FieldText(FieldAt(clear))));
    *type = kScrambledType;
  });
}

bool ReadScrambledPassword(HANDLE setupFile, char* clear) {
  if (clear == nullptr) return false;
  return Guarded(false, [&] {
    PasswordBlock block;
    return Transfer(setupFile, block, false) && Unscramble(block.type, block.field, FieldAt(clear));
  });
}

bool WriteScrambledPassword(const char* password, HANDLE setupFile) {
  if (password == nullptr) return false;
  return Guarded(false, [&] {
    const auto scrambler = Scrambler::OfInstallation();
    if (!scrambler) return false;
    const std::string_view text = platform::TextOf(password, sizeof(PasswordField) - 1);
    DigestBlock digestBlock;
    const std::string digest = Digest(text, sizeof digestBlock.digest);
    platform::FillField(digestBlock.digest, digest);
    PasswordBlock block{.type = kScrambledType,
                        .field = scrambler->Scramble(text),
                        .digestCheck = CheckValueOf(digest)};
    return Transfer(setupFile, digestBlock, true) && Transfer(setupFile, block, true);
  });
}

char* GetCurrentPassword(char* password, bool* required) {
  constexpr int kSize = sizeof(SecurityCredentials::password);
  return frame::FillBuffer(frame::HostBuffer(password, kSize),
                           [&] { return CurrentPassword(required); });
}
