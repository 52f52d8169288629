// A small host that takes the library through its work, one scene for each topic.

#include "examples/sample_host/scene.h"

namespace {

struct Scene {
  const char* title;
  void (*play)(sample::Stage&);
};

constexpr Scene kScenes[] = {
    {"Starting the library", sample::StartupScene},
    {"The setup store", sample::SetupStoreScene},
    {"Shared record files", sample::RecordsScene},
    {"The Orbel portal", sample::PortalScene},
    {"The firm's own servers", sample::FirmNetworkScene},
    {"Services for the host", sample::ServicesScene},
    {"A batch with its progress dialog", sample::BatchScene},
};

}  // namespace

int main() try {
  for (const Scene& scene : kScenes) {
    fmt::print("\n{}\n", scene.title);
    sample::Stage stage;
    stage.installation.Start();
    scene.play(stage);
  }
  return 0;
} catch (const std::exception& failure) {
  fmt::print(stderr, "The sample host failed: {}\n", failure.what());
  return 1;
}
