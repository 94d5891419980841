/*
 * Opens the window module beside the executable and fetches its command table once per process; a
 * failure prints its reason, gives null and is not retried.
 */
#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "app/WindowModule.h"

namespace {

// The module sits beside the executable, wherever that was started from.
std::filesystem::path WindowModulePath() {
  std::error_code code;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", code);
  return (code ? std::filesystem::path() : executable.parent_path()) / kWindowModuleFile;
}

const WindowCommands* LoadWindowCommands() {
  const std::filesystem::path path = WindowModulePath();
  // RTLD_NOW resolves the module's symbols here, so a library that does not fit fails at this
  // call, not in mid-game. The handle stays open because the returned table and its functions live
  // in the module.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::cerr << "blastpath: cannot open the window module: " << dlerror() << '\n';
    return nullptr;
  }
  using Entry = const WindowCommands* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(module, kWindowModuleEntry));
  if (!entry) {
    std::cerr << "blastpath: " << path.string() << " is not the game's window module: " << dlerror() << '\n';
    return nullptr;
  }
  return entry();
}

}  // namespace

const WindowCommands* OpenWindowCommands() {
  static const WindowCommands* const commands = LoadWindowCommands();
  return commands;
}
