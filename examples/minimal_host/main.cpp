#include <varnix/varnix.h>

#include <cstdio>

int main() {
  CWinApp application("My host");  // Derive from it to supply strings, a profile and dialogs.
  HostData hostData{};
  varnix::platform::MapDrive('C', {"."});
  ManualInitUtilityDLL("JB", 'E', /*txMode=*/1, false, 2025, 2025, "C:\\Data\\", &hostData);

  bool busy = false;
  if (!CanWriteToDirectoryEx("C:\\Data\\", nullptr)) return 1;
  if (!CanWriteToDirectoryEx("C:\\Data\\T1\\", nullptr)) return 1;
  if (!AddOrUpdatePortvaneInfo({.ClientNumber = 31})) return 1;
  std::printf("Portvane knows %zu client\n", GetPortvaneList(busy).size());
}
