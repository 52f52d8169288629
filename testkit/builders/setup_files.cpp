#include "testkit/builders/setup_files.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/text.h"
#include "varnix/ini_module.h"
#include "varnix/roveder.h"

namespace varnix::testkit {
namespace {

std::string RecordOf(const StoredUser& user) {
  const std::string credentials =
      Padded(user.id, 12) + Padded(user.password, 12) + Padded(kMasterPassword, 32);
  const std::string profile =
      Padded(credentials, 176) + Padded(Le16(user.accessBits), 4) + user.name;
  return XorDefault(Le32(1622) + Le32(592)) + Xor(credentials, user.id + user.password) +
         Xor(Padded(profile, 528), kMasterPassword);
}

}  // namespace

void InstallKeyMaterial(Installation& installation) {
  std::vector<int> positions;
  for (int position = 31; position >= 0; --position) positions.push_back(position);
  installation.SetSetting("InstallationKey", kInstallationKey);
  installation.SetSetting("ScramblePositions", fmt::format("[{}]", fmt::join(positions, ",")));
}

std::string DigestOf(std::string_view text, int size) {
  std::string digest(size, '\0');
  GenHash(std::string(text).c_str(), static_cast<int>(text.size()) + 1, digest.data(), size);
  return digest;
}

std::string Xor(std::string_view bytes, std::string_view keyText, int keySize) {
  const std::string key = DigestOf(keyText, keySize);
  std::string result;
  for (const char byte : bytes) result += static_cast<char>(byte ^ key[result.size() % key.size()]);
  return result;
}

std::string LayerTag(int year, char moduleLetter) {
  return fmt::format(
      "[MORLOIN{}-25~{}] ;do not alter or remove this line/ne pas changer ou enlever cette ligne",
      moduleLetter, year);
}

std::string LayerText(std::string_view body, int year) {
  return platform::ToDiskText(fmt::format("{}\n{}", LayerTag(year), body));
}

std::string EncryptedLayer(std::string_view text, int layerType, std::string_view master) {
  return Le32(16) + Le32(0) + Le32(layerType) + Le32(0) + Xor(text, master);
}

std::string SecurityFileOf(const std::vector<StoredUser>& users, bool passwordsRequired) {
  std::string file(436, '\0');
  std::string index;
  std::int64_t count = 0;
  for (const StoredUser& user : users) {
    const std::int64_t offset = 436 + 592 * count++;
    index += Padded(user.id, 12) + Padded(user.name, 31) +
             (user.accessBits == 0xFFFF ? '\1' : '\0') + Le32(offset);
    file.replace(offset, 592, RecordOf(user));
    file.replace(424 + 592 * count, index.size(), XorDefault(index));
  }
  const std::string header = Padded(Le32(1622) + Le32(424), 148) + Padded(users.front().id, 12) +
                             Padded(passwordsRequired ? "" : kMasterPassword, 32) + Le32(0) +
                             Le32(424 + 592 * count) + Le32(2) + Le32(2) + Le32(6) + Le32(10) +
                             Le32(300) + Le32(count) + Le32(1);
  return file.replace(0, 436, Padded("VX1SEC", 8) + Le32(1622) + XorDefault(Padded(header, 424)));
}

void SignIn(Installation& installation) {
  InstallKeyMaterial(installation);
  WriteBytes(installation.data() / "T1/VX1SEC", SecurityFileOf({{"JB", "tulip"}}));
  CVXINIModule::Initialize("JB", "tulip", Installation::kDataPath, 1);
  if (!CVXINIModule::IsInitialized()) throw std::runtime_error("sign-in failed");
}

}  // namespace varnix::testkit
