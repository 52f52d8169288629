// Stands in for any program, under the name that it is installed by. It notes how it was started,
// and exits with the next digit of RECORDING_EXIT_CODES, or 0 when there are none left.

#include <fcntl.h>

#include <filesystem>
#include <iterator>

#include "platform/text.h"
#include "testkit/peers/journal.h"

int main(int count, char** arguments) {
  using namespace varnix;
  namespace fs = std::filesystem;
  constexpr int kWatchedDescriptor = 99;

  std::string run = fs::path(platform::ReplaceAll(arguments[0], "\\", "/")).filename();
  for (int i = 1; i < count; ++i) run += fmt::format(" [{}]", arguments[i]);
  if (fcntl(kWatchedDescriptor, F_GETFD) != -1) run += " with descriptor 99";
  if (std::error_code error; count > 1 && fs::is_regular_file(arguments[1], error)) {
    std::ifstream file(arguments[1]);
    run += " reading " + std::string(std::istreambuf_iterator<char>(file), {});
  }
  if (const auto output = platform::EnvironmentValue("RECORDING_OUTPUT")) fmt::print("{}", *output);

  const std::size_t earlierRuns = testkit::Journal("programs").size();
  testkit::Record("programs", run);
  const std::string codes = platform::EnvironmentValue("RECORDING_EXIT_CODES").value_or("");
  return earlierRuns < codes.size() ? codes[earlierRuns] - '0' : 0;
}
