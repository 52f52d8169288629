// An encrypted layer: it is refused and left alone, or its body survives the way there and back.

#include "testkit/builders/setup_files.h"
#include "tests/fuzz/fuzz_target.h"
#include "varnix/varnix.h"

void varnix::testkit::Fuzz(std::string_view input, Installation& installation) {
  static cVarnixPolicy policy;
  policy.SetEncryptVX_COMP(true);
  installation.hostData().policy = &policy;
  if (!CVXINIModule::IsInitialized()) SignIn(installation);

  // The cipher is applied here, so that mutations work on the text.
  const std::string header(input.substr(0, 16));
  const std::string body = Xor(input.substr(header.size()), kMasterPassword);
  const fs::path encrypted = installation.module() / "VX1_COMP.INIX";
  fs::remove(installation.module() / "VX1_COMP.INIT");
  WriteBytes(encrypted, header + body);

  CVXCompanyINIFile layer;
  layer.Authorize(CVXINIFile::kMayEncipher);
  const bool created = layer.Create();
  layer.Commit();
  const std::string after = ReadBytes(encrypted);
  Require(created ? after.substr(16) == body : after == header + body);
}
