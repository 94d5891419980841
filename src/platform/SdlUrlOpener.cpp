/*
 * Turns SDL_OpenURL's result, 0 for success, into the opener's true.
 */
#include "platform/SdlUrlOpener.h"

#include <SDL.h>

#include "platform/UrlOpener.h"

void InstallSdlUrlOpener() {
  UrlOpener::Install([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
}
