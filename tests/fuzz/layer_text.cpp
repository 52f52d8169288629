// A user layer, as the reader applies it and as the writer carries its sections over.

#include "testkit/builders/master_dictionary.h"
#include "tests/fuzz/fuzz_target.h"
#include "varnix/varnix.h"

void varnix::testkit::Fuzz(std::string_view input, Installation& installation) {
  static const fs::path dictionary = SampleDictionary().InstallIn(installation);
  const fs::path layer = installation.module() / "VX1JB.INIT";
  const std::string before = ReadBytes(installation.setupPath());
  WriteBytes(layer, input);

  Require(ReadWriteMorloINI(g_hSetupFile, kApplyUserLayer, "JB", g_szDataPath, 1, 2025, "") == 0);
  Require(ReadBytes(layer) == input);
  Require(CommitSetupToINI(nullptr) == 0);
  // Once written, a layer that nothing changed keeps its bytes.
  const std::string written = ReadBytes(layer);
  Require(CommitSetupToINI(nullptr) == 0 && ReadBytes(layer) == written);
  WriteBytes(installation.setupPath(), before);
}
