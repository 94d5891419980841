#pragma once
// Opens a web address in the system's browser or store. The window module installs the SDL
// opener; without one (headless runs, tests) the request is logged and the game goes on.

#include <functional>
#include <string>

namespace UrlOpener {

// Returns false when the address could not be opened.
using Opener = std::function<bool(const std::string& url)>;

// Replaces the opener; an empty one goes back to logging only.
void Install(Opener opener);
// Never blocks for long or throws; a failure is logged.
void Open(const std::string& url);

}  // namespace UrlOpener
