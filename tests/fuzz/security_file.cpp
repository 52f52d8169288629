// The security file: reading leaves it alone, and so does a change that fails.

#include "testkit/builders/setup_files.h"
#include "tests/fuzz/fuzz_target.h"
#include "varnix/varnix.h"

void varnix::testkit::Fuzz(std::string_view input, Installation& installation) {
  if (!CVXINIModule::IsInitialized()) SignIn(installation);

  // The input is a mask over a sound file, so that mutations get past the cipher.
  std::string stored = SecurityFileOf({{"JB", "tulip"}, {"AL", "rose"}});
  stored.resize(input.size());
  for (std::size_t i = 0; i < input.size(); ++i)
    stored[i] = static_cast<char>(stored[i] ^ input[i]);
  const fs::path path = installation.module() / "VX1SEC";
  WriteBytes(path, stored);

  cSecFile file;
  file.Init(g_szDataPath, 1, 0);
  char name[31];
  file.GetUserNameFromIndex("AL", name);
  file.IsConsistentAccess("JB");
  file.CheckMasterPWIsOK(kMasterPassword.data());
  file.LoadUserRecord("AL", "", cSecFile::kByUserPassword);
  file.LoadUserRecord("AL", "rose", cSecFile::kByUserPassword);
  Require(ReadBytes(path) == stored);

  if (!file.DeleteUser("JB")) Require(ReadBytes(path) == stored);
  if (file.AddUpdateWriteCurUser()) Require(file.UserRecordExists(file.currentUser.signIn.userId));
}
