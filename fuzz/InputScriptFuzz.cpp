// Fuzz target: any bytes as a joystick script; one that parses is played on the first level.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzPlay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  const auto script = ParseInputScript(in, error);
  if (script) FuzzPlay("normal:1", *script, 3.0);
  return 0;
}
