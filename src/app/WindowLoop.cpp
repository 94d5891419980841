#include "app/WindowLoop.h"

#include <chrono>
#include <thread>

#include "app/Commands.h"
#include "app/PictureSize.h"
#include "app/Screenshot.h"
#include "audio/SoundBank.h"
#include "platform/Haptics.h"
#include "platform/SdlUrlOpener.h"
#include "platform/UrlOpener.h"
#include "platform/Joystick.h"
#include "platform/Log.h"
#include "platform/Window.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderContext.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIEventSystem.h"
#include "player/CameraZoom.h"
#include "ui/BackKey.h"
#include "ui/LoadingInterface.h"
#include "ui/LoadingScene.h"
#include "ui/MainScene.h"
#include "ui/PlayingPanel.h"

namespace {

// Without vsync (a software renderer) frames are spaced at least this far apart.
constexpr std::chrono::duration<double> kShortestFrame{1.0 / 120.0};

// Every press is a touch; presses the interface does not take go to the joystick (once the main
// scene has one), and the finger is remembered so that its moves and release follow the same way.
class PointerRouter {
 public:
  PointerRouter(Touches& touches, Scene& scene, const PlayScene& play) : touches_(touches), scene_(scene), play_(play) {}

  void Handle(const WindowEvent& event) {
    const Vector2 position = UICanvas::FromPixels(event.pixel);
    switch (event.kind) {
      case WindowEvent::Kind::PointerDown:
        touches_.Down(event.finger, event.pixel);  // first: the interface may ask for the touches
        if (UIEventSystem::PointerDown(scene_, position, event.finger)) break;
        if (joystickFinger_ < 0 && play_.joystick && play_.joystick->PointerDown(position)) joystickFinger_ = event.finger;
        break;
      case WindowEvent::Kind::PointerMove:
        touches_.Move(event.finger, event.pixel);
        UIEventSystem::PointerMove(scene_, position, event.finger);
        if (event.finger == joystickFinger_) play_.joystick->PointerMove(position);
        break;
      case WindowEvent::Kind::PointerUp:
        touches_.Up(event.finger, event.pixel);
        UIEventSystem::PointerUp(scene_, position, event.finger);
        if (event.finger == joystickFinger_) {
          play_.joystick->PointerUp();
          joystickFinger_ = -1;
        }
        break;
      default: break;
    }
  }
  // Lets go of every press without a click (a lost focus).
  void Reset() {
    touches_.CancelAll();
    UIEventSystem::CancelAll(scene_);
    if (play_.joystick) play_.joystick->PointerUp();
    joystickFinger_ = -1;
  }

 private:
  Touches& touches_;
  Scene& scene_;
  const PlayScene& play_;
  int joystickFinger_ = -1;
};

// The level is framed again for the new shape, and the joystick moves with the HUD's band.
void FollowScreenSize() {
  CameraZoom::Refit_Handle();
  if (PlayingPanel::Instance) PlayingPanel::Instance->FollowScreenSize();
}

}  // namespace

int RunWindowLoop(Engine& engine, GameOptions options, const RunOptions& run) {
  const auto size = ParsePictureSize(run.windowSize).value_or(std::pair{Window::kDefaultWidth, Window::kDefaultHeight});
  const std::optional<long long> frames = run.frames;
  std::string error;
  std::unique_ptr<Window> window = Window::Open("Blastpath", size.first, size.second, error);
  if (!window) {
    Log::Error("{}", error);
    return 1;
  }
  SoundBank bank;
  const std::unique_ptr<AudioDevice> audio = AudioDevice::Open();
  const std::unique_ptr<Haptics> haptics = Haptics::Open();
  InstallSdlUrlOpener();
  MainSceneLoad main(engine, std::move(options), {bank, *audio, haptics.get()}, true);
  LoadingScene& loading = BuildLoadingScreen(engine.scene());
  loading.mainSceneSteps = main.Steps();
  bool handedOver = false;
  loading.activateMainScene = [&main, &loading, &handedOver] {
    main.Activate(loading.gameObject());
    handedOver = true;
  };

  PointerRouter pointers(engine.touches(), engine.scene(), main.play());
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
          if (event.key == WindowEvent::KeyCode::Escape) {
            // On the loading screen there is nothing to close yet: back leaves at once.
            if (handedOver)
              BackKey::Press(engine.scene());
            else
              running = false;
          }
          if (event.key == WindowEvent::KeyCode::F12) SaveScreenshot(engine, window->drawableWidth(), window->drawableHeight());
          break;
        case WindowEvent::Kind::Resized: FollowScreenSize(); break;  // the window told the camera and the canvas
        default: pointers.Handle(event); break;
      }
    }
    engine.Tick();
    SceneRenderer::Draw(engine.scene(), window->context());
    window->Present();
    running = running && !engine.quitRequested();
    ++frame;
    const auto spent = std::chrono::steady_clock::now() - frameStart;
    if (spent < kShortestFrame) std::this_thread::sleep_for(kShortestFrame - spent);
  }
  Log::Info("window closed after {} frames", frame);
  UrlOpener::Install({});
  return 0;
}
