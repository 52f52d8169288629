// The master dictionary, through every mode of the bridge.

#include "testkit/builders/master_dictionary.h"

#include "testkit/builders/setup_files.h"
#include "tests/fuzz/fuzz_target.h"
#include "varnix/varnix.h"

void varnix::testkit::Fuzz(std::string_view input, Installation& installation) {
  WriteBytes(MasterDictionary{}.InstallIn(installation), input);
  WriteBytes(installation.module() / "VX1JB.INIT", LayerText("[A]\na=(1,2,3)\nb=\"text\"\nc=-7\n"));
  const std::string before = ReadBytes(installation.setupPath());
  for (const int mode : {kBuildSetup, kApplyUserLayer, kWriteUserLayer, kResetSectionToCompany}) {
    ReadWriteMorloINI(g_hSetupFile, mode, "JB", Installation::kDataPath, 1, 2025, "A");
  }
  WriteBytes(installation.setupPath(), before);
}
