#include "platform/Application.h"

#include <cstdlib>
#include <system_error>

#include <SDL.h>

std::string Application::version() { return BLASTPATH_VERSION; }

std::filesystem::path Application::DataFolder(const std::optional<std::filesystem::path>& override,
                                              std::string& error) {
  if (override) {
    std::error_code code;
    std::filesystem::create_directories(*override, code);
    if (code || !std::filesystem::is_directory(*override)) {
      error = "cannot use data folder " + override->string() + ": " +
              (code ? code.message() : std::string("not a folder"));
      return {};
    }
    return *override;
  }
  char* prefPath = SDL_GetPrefPath("Blastpath", "blastpath");
  if (!prefPath) {
    error = std::string("no per-user data folder: ") + SDL_GetError();
    return {};
  }
  std::filesystem::path folder(prefPath);
  SDL_free(prefPath);
  return folder;
}

std::filesystem::path Application::AssetsFolder() {
  if (const char* fromEnvironment = std::getenv("BLASTPATH_ASSETS"); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  return BLASTPATH_ASSETS_DIR;
}
