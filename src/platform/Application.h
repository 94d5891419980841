#pragma once
// Facts about the running application.

#include <filesystem>
#include <optional>
#include <string>

class Application {
 public:
  // The version text, for example "0.1.0".
  static std::string version();
  // Whether the player can quit from inside the game: not in a browser page, which only its tab
  // closes.
  static bool CanQuit();
  // The folder for the game's own files: `override` when given (created if missing), else the
  // per-user folder for the game, $XDG_DATA_HOME/Blastpath/blastpath/ or, when that variable
  // is unset or not an absolute path, ~/.local/share/Blastpath/blastpath/ (created with owner
  // access only). Empty, with the reason in `error`, when neither can be used.
  static std::filesystem::path DataFolder(const std::optional<std::filesystem::path>& override, std::string& error);
  // The shipped assets: $BLASTPATH_ASSETS when set, else the source tree's assets folder.
  static std::filesystem::path AssetsFolder();
};
