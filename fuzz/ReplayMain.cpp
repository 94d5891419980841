// Stands in for libFuzzer where the compiler has none: runs each file given, or each file in a
// folder given, through the fuzz target once. Options (arguments starting with '-') are
// libFuzzer's and are ignored, so that one command line serves both.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void Replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::printf("replaying %s (%zu bytes)\n", file.c_str(), bytes.size());
  std::fflush(stdout);  // names the input that crashes
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  int replayed = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.starts_with("-")) continue;
    if (!std::filesystem::exists(argument)) {
      std::fprintf(stderr, "no input at %s\n", argument.c_str());
      return 2;
    }
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(argument)) {
      for (const auto& entry : std::filesystem::directory_iterator(argument))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else {
      files.push_back(argument);
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) Replay(file);
    replayed += static_cast<int>(files.size());
  }
  std::printf("replayed %d inputs without a crash\n", replayed);
  return 0;
}
