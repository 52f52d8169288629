// Applying a user layer of 4,000 keywords in one section, against reading the dictionary and having
// inih parse that layer.

#include <fmt/format.h>
#include <ini.h>

#include "bench/case.h"
#include "platform/files/file_system.h"
#include "testkit/builders/master_dictionary.h"
#include "testkit/builders/setup_files.h"
#include "varnix/setup_bridge.h"

namespace varnix::bench {
namespace {

constexpr int kKeywords = 4000;
constexpr int kFirstField = 4000;

struct LargeLayer {
  LargeLayer() {
    testkit::MasterDictionary dictionary{{{"Large", {}}}};
    std::string lines = "\n[Large]\n";
    for (int i = 0; i < kKeywords; ++i) {
      const std::string name = fmt::format("Keyword{}", i);
      dictionary.sections[0].keywords.push_back({name, 'I', kFirstField + 2 * i, 2, 0, kKeywords});
      lines += fmt::format("{}={}\n", name, i);
    }
    dictionaryPath = dictionary.InstallIn(installation);
    testkit::WriteBytes(layerPath, testkit::LayerText(lines));
    installation.Start();
  }

  testkit::Installation installation;
  std::string layerPath = installation.module() / "VX1JB.INIT";
  std::string dictionaryPath;
};

void Library(benchmark::State& state) {
  const LargeLayer layer;
  const auto& installation = layer.installation;
  for (auto _ : state) {
    if (ReadWriteMorloINI(installation.setupHandle(), kApplyUserLayer, "JB", installation.kDataPath,
                          1, 2025, nullptr) != 0) {
      state.SkipWithError("not applied");
    }
  }
  if (installation.PeekSetup(kFirstField + 2 * (kKeywords - 1), 2) !=
      testkit::Le16(kKeywords - 1)) {
    state.SkipWithError("the last keyword did not arrive");
  }
}

int CountKeyword(void* count, const char*, const char*, const char*) {
  return ++*static_cast<int*>(count);
}

void Floor(benchmark::State& state) {
  const LargeLayer layer;
  for (auto _ : state) {
    int count = 0;
    if (!platform::ReadFile(layer.dictionaryPath) ||
        ini_parse(layer.layerPath.c_str(), CountKeyword, &count) != 0 || count != kKeywords) {
      state.SkipWithError("not parsed");
    }
  }
}

const Case kLayerApply("layer_apply", 5, Library, Floor);

}  // namespace
}  // namespace varnix::bench
