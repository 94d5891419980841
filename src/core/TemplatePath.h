#pragma once
// Where the template (.tx) of a level object is. The level names it relative to its own
// folder, as the map editor does; only files inside the allowed folders are read, with links
// followed, so a level cannot make the game open files elsewhere.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The template file `reference` of a level in `levelFolder`, or nullopt with the reason in
// `refusal` (which never holds bytes of the file) when it lies outside every `allowed` folder.
std::optional<std::filesystem::path> ResolveTemplatePath(const std::filesystem::path& levelFolder,
                                                         const std::string& reference,
                                                         const std::vector<std::filesystem::path>& allowed,
                                                         std::string& refusal);
