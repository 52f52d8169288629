// The enumeration file, the event log's state file, the registry, mail addresses and command lines.

#include "platform/system/command_line.h"
#include "services/event_log/event_state.h"
#include "testkit/builders/event_files.h"
#include "testkit/registry.h"
#include "tests/fuzz/fuzz_target.h"
#include "varnix/enumerations.h"
#include "varnix/file_associations.h"
#include "varnix/mail.h"

namespace varnix::testkit {
namespace {

void WalkEnumerations(std::string_view bytes) {
  WriteBytes("ENUM.DAT", bytes);
  EnumMgr manager;
  int error = 0;
  const bool loaded = manager.Init("ENUM.DAT", &error);
  Require(error == (loaded ? 0 : 2));

  EnumSet set;
  set.SetYearFilter(2025);
  set.SetJurFilter(0xFFFE);
  for (unsigned number = 1; number < 8 && set.Init(&manager, number); ++number) {
    EnumItem item;
    unsigned pos = 0;
    for (bool more = set.GetFirstItem(&item, &pos); more; more = set.GetNextItem(&item, &pos)) {
      char text[256];
      item.GetText(text, sizeof text);
      Require(text[255] == '\0' && set.GetItem(&item, item.GetHandle()));
    }
  }
}

void RepairEventState(std::string_view bytes, Installation& installation) {
  WriteBytes(EnableEventLog(installation) / "master.log", bytes);
  services::InitEventState();
  Require(services::EventStateFile::Lock()->ReadEventState().has_value());
}

}  // namespace

void Fuzz(std::string_view input, Installation& installation) {
  WalkEnumerations(input);
  RepairEventState(input, installation);

  WriteBytes(RegistryFile(installation), input);
  char program[256];
  GetFileAssociation(".txt", program);

  const std::string text(input);
  Require(!IsValidEmail(text.c_str()) || text.find('@') != std::string::npos);
  Require(platform::SplitCommandLine("a " + platform::QuoteArgument(text) + " b") ==
          std::vector<std::string>{"a", text, "b"});
}

}  // namespace varnix::testkit
