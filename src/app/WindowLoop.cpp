#include "app/WindowLoop.h"

#include <chrono>
#include <thread>

#include "app/Screenshot.h"
#include "audio/SoundBank.h"
#include "core/Game.h"
#include "core/LevelManage.h"
#include "core/PlayScene.h"
#include "platform/AudioDevice.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/Joystick.h"
#include "platform/Log.h"
#include "platform/Window.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderContext.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIEventSystem.h"
#include "ui/LoadingInterface.h"
#include "ui/LoadingScene.h"
#include "ui/MainScene.h"

namespace {

// Without vsync (a software renderer) frames are spaced at least this far apart.
constexpr std::chrono::duration<double> kShortestFrame{1.0 / 120.0};

// Presses the interface does not take go to the joystick (once the main scene has one); the
// finger is remembered so that its moves and release follow the same way.
class PointerRouter {
 public:
  PointerRouter(Scene& scene, const PlayScene& play) : scene_(scene), play_(play) {}

  void Handle(const WindowEvent& event) {
    const Vector2 position = UICanvas::FromPixels(event.pixel);
    switch (event.kind) {
      case WindowEvent::Kind::PointerDown:
        if (UIEventSystem::PointerDown(scene_, position, event.finger)) break;
        if (joystickFinger_ < 0 && play_.joystick && play_.joystick->PointerDown(position)) joystickFinger_ = event.finger;
        break;
      case WindowEvent::Kind::PointerMove:
        UIEventSystem::PointerMove(scene_, position, event.finger);
        if (event.finger == joystickFinger_) play_.joystick->PointerMove(position);
        break;
      case WindowEvent::Kind::PointerUp:
        UIEventSystem::PointerUp(scene_, position, event.finger);
        if (event.finger == joystickFinger_) {
          play_.joystick->PointerUp();
          joystickFinger_ = -1;
        }
        break;
      default: break;
    }
  }
  void Reset() {
    UIEventSystem::Reset();
    if (play_.joystick) play_.joystick->PointerUp();
    joystickFinger_ = -1;
  }

 private:
  Scene& scene_;
  const PlayScene& play_;
  int joystickFinger_ = -1;
};

// The main scene, built by the loading screen's steps and shown by its hand-over.
struct MainSceneLoad {
  Engine& engine;
  GameOptions options;
  SoundOutput sound;
  std::unique_ptr<Game> game;
  PlayScene play;
  GameInterface ui;

  std::vector<SceneLoadStep> Steps() {
    std::vector<SceneLoadStep> steps;
    for (size_t i = 0; i < sound.bank.StepCount(); ++i)
      steps.push_back({"sound " + sound.bank.StepRecipe(i).name, [this, i] { sound.bank.SynthesizeStep(i); }});
    steps.push_back({"main scene", [this] { Build(); }});
    steps.push_back({"level catalogue", [this] { PreloadLevels(); }});
    return steps;
  }

  void Build() {
    game = std::make_unique<Game>(engine, std::move(options));
    play = BuildPlayScene(engine.scene());
    ui = BuildPresentation(engine.scene(), play, {.sound = &sound, .adOverlays = true});
    ui.root->SetActive(false);  // under the loading screen until the hand-over
  }

  // Every level file is read and checked now, so that starting a level later reads nothing.
  void PreloadLevels() {
    const LevelManage* levels = LevelManage::Instance;
    if (!levels) return;
    for (int mode = 0; mode < kLevelModeCount; ++mode)
      for (int n = 1; n <= levels->numberOfLevels[mode]; ++n) {
        const Resources::Loaded level = engine.resources().Load(LevelManage::TemplatePath(mode, n));
        if (!level) Log::Error("level {} of mode {} does not load: {}", n, mode, level.error);
      }
  }

  void Activate(GameObject& loadingScreen) {
    engine.scene().Destroy(loadingScreen);
    ui.root->SetActive(true);
    engine.SetFocus(true);
    StartNextNormalLevel();
  }
};

}  // namespace

int RunWindowLoop(Engine& engine, GameOptions options, std::optional<long long> frames) {
  std::string error;
  std::unique_ptr<Window> window = Window::Open("Blastpath", Window::kDefaultWidth, Window::kDefaultHeight, error);
  if (!window) {
    Log::Error("{}", error);
    return 1;
  }
  SoundBank bank;
  const std::unique_ptr<AudioDevice> audio = AudioDevice::Open();
  const std::unique_ptr<Haptics> haptics = Haptics::Open();
  MainSceneLoad main{engine, std::move(options), {bank, *audio, haptics.get()}, nullptr, {}, {}};
  LoadingScene& loading = BuildLoadingScreen(engine.scene());
  loading.mainSceneSteps = main.Steps();
  loading.activateMainScene = [&main, &loading] { main.Activate(loading.gameObject()); };

  PointerRouter pointers(engine.scene(), main.play);
  long long frame = 0;
  bool running = true;
  while (running && (!frames || frame < *frames)) {
    const auto frameStart = std::chrono::steady_clock::now();
    for (const WindowEvent& event : window->PollEvents()) {
      switch (event.kind) {
        case WindowEvent::Kind::Quit: running = false; break;
        case WindowEvent::Kind::FocusGained: engine.SetFocus(true); break;
        case WindowEvent::Kind::FocusLost:
          pointers.Reset();
          engine.SetFocus(false);
          break;
        case WindowEvent::Kind::Key:
          if (event.key == WindowEvent::KeyCode::Escape) running = false;
          if (event.key == WindowEvent::KeyCode::F12) SaveScreenshot(engine, window->drawableWidth(), window->drawableHeight());
          break;
        case WindowEvent::Kind::Resized: break;  // the window told the camera and the canvas
        default: pointers.Handle(event); break;
      }
    }
    engine.Tick();
    SceneRenderer::Draw(engine.scene(), window->context());
    window->Present();
    ++frame;
    const auto spent = std::chrono::steady_clock::now() - frameStart;
    if (spent < kShortestFrame) std::this_thread::sleep_for(kShortestFrame - spent);
  }
  Log::Info("window closed after {} frames", frame);
  // The sound components go before the device and the bank they play from.
  main.game.reset();
  for (const auto& root : engine.scene().roots()) engine.scene().Destroy(*root);
  engine.scene().FlushDestroyed();
  return 0;
}
