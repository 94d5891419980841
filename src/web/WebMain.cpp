// The game in a browser page. The page's script (web/page.js) has mounted the save folder from
// the browser's storage before main() runs; every commit of the preferences is copied back there
// at once. The browser's animation frames drive the game: main() hands its stack back to the
// page, so the engine and the game live on the heap.

#include <emscripten.h>

#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/WindowLoop.h"
#include "core/Game.h"
#include "objects/GameLevelObjects.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/scene/Engine.h"

namespace {

// Mounted by the page on the browser's storage.
constexpr const char* kSaveFolder = "/save";

EM_JS(void, CopySavesToBrowserStorage, (), { Module.blastpathSave(); });
EM_JS(void, ShowFailure, (const char* text), { Module.blastpathFailed(UTF8ToString(text)); });

struct Page {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<WindowGame> game;
};

void PlayFrame(void* page) {
  if (!static_cast<Page*>(page)->game->Step()) emscripten_cancel_main_loop();
}

}  // namespace

int main() {
  EngineSetup setup;
  setup.clock = std::make_unique<SystemClock>();
  setup.random = std::make_unique<SeededRandom>(SeededRandom::FreshSeed());
  setup.prefs = PreferenceStore::Open(std::string(kSaveFolder) + "/prefs.db");
  setup.prefs->SetCommitListener(CopySavesToBrowserStorage);
  setup.assetsFolder = Application::AssetsFolder();
  setup.dataFolder = kSaveFolder;

  auto* page = new Page;  // lives as long as the page
  page->engine = std::make_unique<Engine>(std::move(setup));
  GameOptions options;
  options.levelLoader = LoadGameLevel;
  // The page's style sizes the canvas: the window takes the size it is shown at.
  page->game = WindowGame::Open(*page->engine, std::move(options), RunOptions{}, /*closable=*/false);
  if (!page->game) {
    // The reason is in the browser's console.
    ShowFailure("The game cannot draw in this browser: it needs WebGL.");
    return 1;
  }
  emscripten_set_main_loop_arg(PlayFrame, page, 0, /*simulate_infinite_loop=*/1);
  return 0;
}
