// Feeds a fuzz target every file of a folder, without libFuzzer.

#include <cstdint>
#include <cstdio>

#include "testkit/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  using namespace varnix::testkit;
  if (argc != 2) return 2;
  const fs::path corpus = fs::absolute(argv[1]);
  const auto names = NamesIn(corpus);
  for (const std::string& name : names) {
    std::puts(name.c_str());
    const std::string input = ReadBytes(corpus / name);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  }
  return names.empty() ? 1 : 0;
}
