// The version file, the switch file, the settings file, and the texts that the utilities take
// apart.

#include "frame/base64.h"
#include "frame/settings.h"
#include "tests/fuzz/fuzz_target.h"
#include "varnix/varnix.h"

void varnix::testkit::Fuzz(std::string_view input, Installation& installation) {
  for (const char* name : {"VX2WVE25", "_morloconfig_.txt", "varnix-settings.json"}) {
    WriteBytes(installation.program() / name, input);
  }
  char buffer[256];
  GetVXVersion(2, 2025, buffer, true);
  GetMorloInternalConfig("inilog", buffer, 8);
  frame::TextSetting("SupportTelephone");
  frame::NumbersSetting("VersionFileKey", 12, {0, 255});

  Require(frame::DecodeBase64(frame::EncodeBase64(input)) == input);

  std::string text(input);
  int kind = 0;
  int year = 0;
  IdentifyDbFile(text.c_str(), &kind, &year);
  Base32ToBase10(text.c_str(), buffer, 7);
  ReplaceCurlyBracketYearVariable(text.data(), 2025);
}
