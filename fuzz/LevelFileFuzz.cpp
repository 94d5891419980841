// Fuzz target: any bytes as a level file, read, checked, built and played for two seconds.
// Beside it lies the seeds' template, so that inputs can reach the template code too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "FuzzPlay.h"
#include "JsonMutator.h"

namespace {

constexpr const char* kScript = "wait-ready\npress 30\nwait 0.4\npress -60\nwait 0.5\nrelease\n";

// A folder of this process for the level file and its template.
const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("blastpath-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    std::filesystem::copy_file(BLASTPATH_FUZZ_TEMPLATE, path / "enemy.tx",
                               std::filesystem::copy_options::overwrite_existing);
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = ScratchFolder() / "level.tmj";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::istringstream script(kScript);
  std::string error;
  static const auto commands = ParseInputScript(script, error);
  FuzzPlay(file.string(), *commands, 2.0);
  return 0;
}

#ifdef BLASTPATH_LIBFUZZER
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Mostly mutations that keep the file JSON; some byte mutations for the parser.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  if (seed % 4 != 0) {
    const auto mutated = MutateJson(std::string(reinterpret_cast<const char*>(data), size), seed);
    if (mutated && mutated->size() <= maxSize) {
      std::copy(mutated->begin(), mutated->end(), data);
      return mutated->size();
    }
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}
#endif
