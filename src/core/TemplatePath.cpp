/*
 * Decides whether a level's template reference may be opened. The reference must first have the
 * right form; then it is joined to the level's folder, resolved, and tested against each allowed
 * folder, resolved the same way.
 */
#include "core/TemplatePath.h"

namespace {

// The path with links and "." and ".." resolved as far as it exists.
std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
  return error ? std::filesystem::path() : resolved;
}

// Whether `path` lies below `folder`, compared component by component.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  // An empty path is how Resolved reports an error, so it counts as outside.
  if (path.empty() || folder.empty()) return false;
  const std::filesystem::path relative = path.lexically_relative(folder);
  // For the folder /a/b, /a/b/t.tx gives "t.tx" and passes; /a/c/t.tx gives "../c/t.tx" and fails.
  return !relative.empty() && relative != "." && *relative.begin() != "..";
}

}  // namespace

std::optional<std::filesystem::path> ResolveTemplatePath(const std::filesystem::path& levelFolder,
                                                         const std::string& reference,
                                                         const std::vector<std::filesystem::path>& allowed,
                                                         std::string& refusal) {
  const std::filesystem::path relative(reference);
  // Tested before joining, because operator/ drops levelFolder when the right-hand side is
  // absolute.
  if (relative.empty() || relative.has_root_path()) {
    refusal = "template \"" + reference + "\" must be a path relative to the level file";
    return std::nullopt;
  }
  const std::filesystem::path file = Resolved(levelFolder / relative);
  for (const std::filesystem::path& folder : allowed)
    if (IsInside(file, Resolved(folder))) return file;
  refusal = "template \"" + reference + "\" lies outside the level's folder and the assets folder";
  return std::nullopt;
}
