/*
 * Tells where the game's files live, which version runs and whether it may quit. A data folder
 * given by the caller is created or refused; without one, the per-user folder is derived from the
 * environment and built level by level. Failure comes back as an empty path with the reason in the
 * error text.
 */
#include "platform/Application.h"

#include <cstdlib>
#include <system_error>

namespace {

std::filesystem::path PerUserDataFolder(std::string& error) {
  std::filesystem::path base;
  // A relative XDG_DATA_HOME is ignored and HOME is tried instead.
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && std::filesystem::path(dataHome).is_absolute())
    base = dataHome;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::filesystem::path(home) / ".local" / "share";
  if (base.empty()) {
    error = "no per-user data folder: neither XDG_DATA_HOME nor HOME is set";
    return {};
  }
  const std::filesystem::path folder = base / "Blastpath" / "blastpath";
  std::filesystem::path made;
  // Goes from the root down, one folder longer each time, so that only folders made here get
  // owner-only access and existing ones keep their permissions.
  for (const std::filesystem::path& part : folder) {
    made /= part;
    if (std::filesystem::is_directory(made)) continue;
    std::error_code code;
    std::filesystem::create_directory(made, code);
    if (!code) std::filesystem::permissions(made, std::filesystem::perms::owner_all, code);
    if (code) {
      error = "cannot make the per-user data folder " + made.string() + ": " + code.message();
      return {};
    }
  }
  return folder;
}

}  // namespace

std::string Application::version() { return BLASTPATH_VERSION; }

bool Application::CanQuit() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return true;
#endif
}

std::filesystem::path Application::DataFolder(const std::optional<std::filesystem::path>& override,
                                              std::string& error) {
  if (override) {
    std::error_code code;
    std::filesystem::create_directories(*override, code);
    // The second test catches a path that exists but is not a folder, in case creation reported no
    // error.
    if (code || !std::filesystem::is_directory(*override)) {
      error = "cannot use data folder " + override->string() + ": " +
              (code ? code.message() : std::string("not a folder"));
      return {};
    }
    return *override;
  }
  return PerUserDataFolder(error);
}

std::filesystem::path Application::AssetsFolder() {
  if (const char* fromEnvironment = std::getenv("BLASTPATH_ASSETS"); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  return BLASTPATH_ASSETS_DIR;
}
