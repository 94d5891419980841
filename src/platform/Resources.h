#pragma once
// Templates loaded by path from the assets folder. Each kind of resource lives in a folder of
// its own with one file extension: the path "Normal/Level (3)" in the "levels" folder with
// extension ".tmj" is the file assets/levels/Normal/Level (3).tmj.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Template.h"

class Resources {
 public:
  // Reads one file into a template; on failure returns nullptr and says why in `error`.
  using Loader = std::function<std::shared_ptr<const Template>(const std::filesystem::path& file, std::string& error)>;

  struct Loaded {
    std::shared_ptr<const Template> value;
    std::string error;  // set when value is null
    explicit operator bool() const { return value != nullptr; }
  };

  explicit Resources(std::filesystem::path assetsFolder) : assetsFolder_(std::move(assetsFolder)) {}

  const std::filesystem::path& assetsFolder() const { return assetsFolder_; }

  // Registers a kind of resource: the files with `extension` under assets/`folder`. Without a
  // loader the files are counted but cannot be loaded.
  void AddKind(std::string folder, std::string extension, Loader loader);

  // Loads the template at `path` (no extension) from the first kind that holds that file. Loaded
  // templates are kept, so a second load of the same path reads no file. A missing file, an
  // unsafe path or a loader's failure gives a clear error and no template.
  Loaded Load(const std::string& path);

  // Makes `path` load `loaded` (a level file opened from elsewhere, for example).
  void Add(const std::string& path, std::shared_ptr<const Template> loaded) { loaded_[path] = std::move(loaded); }

  // How many files prefix + 1 + suffix, prefix + 2 + suffix, ... exist without a gap in a
  // registered kind, for example CountNumbered("Normal/Level (", ")") for the normal levels.
  int CountNumbered(std::string_view prefix, std::string_view suffix) const;

 private:
  struct Kind {
    std::filesystem::path folder;
    std::string extension;
    Loader loader;
  };
  // The file of `path` in the first kind that has it, or an empty path.
  std::filesystem::path Locate(const std::string& path, const Kind** kind) const;

  std::filesystem::path assetsFolder_;
  std::vector<Kind> kinds_;
  std::map<std::string, std::shared_ptr<const Template>> loaded_;
};
