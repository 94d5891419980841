/*
 * Finds templates by trying a path in each registered kind's folder, in the order they were added,
 * and keeps loaded ones in a map keyed by the path text. Load checks the path, then the map, then
 * the disk, so an added template needs no file.
 */
#include "platform/Resources.h"

#include <system_error>

namespace {
// Resource paths come from game code and level data: keep them inside the assets folder.
bool IsSafeRelativePath(const std::filesystem::path& path) {
  // On Windows "C:x" counts as relative, yet joining it to a folder on another drive would drop
  // that folder, hence the root name test.
  if (path.empty() || path.is_absolute() || path.has_root_name()) return false;
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}
}  // namespace

void Resources::AddKind(std::string folder, std::string extension, Loader loader) {
  kinds_.push_back({assetsFolder_ / folder, std::move(extension), std::move(loader)});
}

std::filesystem::path Resources::Locate(const std::string& path, const Kind** kind) const {
  for (const Kind& candidate : kinds_) {
    // The extension is appended as text, so a dot in the path survives: "a.b" becomes "a.b.tmj".
    std::filesystem::path file = candidate.folder / (path + candidate.extension);
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file, ignored)) {
      *kind = &candidate;
      return file;
    }
  }
  return {};
}

Resources::Loaded Resources::Load(const std::string& path) {
  if (!IsSafeRelativePath(path)) return {nullptr, "resource path \"" + path + "\" is not a path inside the assets"};
  if (auto cached = loaded_.find(path); cached != loaded_.end()) return {cached->second, {}};

  const Kind* kind = nullptr;
  const std::filesystem::path file = Locate(path, &kind);
  if (file.empty()) return {nullptr, "resource \"" + path + "\" not found under " + assetsFolder_.string()};

  if (!kind->loader) return {nullptr, "resource \"" + path + "\" (" + file.string() + "): this build has no reader for " + kind->extension + " files"};
  std::string error;
  std::shared_ptr<const Template> loaded = kind->loader(file, error);
  // Failures are not kept, so the next call tries the file again.
  if (!loaded) return {nullptr, "resource \"" + path + "\" (" + file.string() + "): " + error};
  loaded_[path] = loaded;
  return {loaded, {}};
}

int Resources::CountNumbered(std::string_view prefix, std::string_view suffix) const {
  int count = 0;
  for (;;) {
    // With files 1, 2 and 4 the loop stops at 3 and returns 2.
    const std::string path = std::string(prefix) + std::to_string(count + 1) + std::string(suffix);
    const Kind* kind = nullptr;
    if (Locate(path, &kind).empty()) return count;
    ++count;
  }
}
