// A setup store's file: whatever it holds, what is written to it reads back.

#include "tests/fuzz/fuzz_target.h"
#include "varnix/varnix.h"

void varnix::testkit::Fuzz(std::string_view input, Installation& installation) {
  const fs::path path = installation.module() / "VX1EFSU.GBL";
  WriteBytes(path, input);
  CEfileSetupIO store(g_szDataPath, 1);
  int code = 0;
  store.Read(0, code);
  store.GetCorrectSetup();
  Require(ReadBytes(path) == input);

  store.SetISA(41);
  if (store.Write(0, code)) Require(store.GetAndIncrementISA() == 50'000'041);

  WriteBytes(installation.data() / "T3/VX3EFISA.GBL", input);
  for (const bool efile : {false, true}) GetNextFreeRL16Number(code, efile);
}
