#include "app/WindowLoop.h"

#include <chrono>
#include <thread>
#include <utility>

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

}  // namespace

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

namespace {

// The level is framed again for the new shape, and the joystick moves with the HUD's band.
void FollowScreenSize() {
  CameraZoom::Refit_Handle();
  if (PlayingPanel::Instance) PlayingPanel::Instance->FollowScreenSize();
}

}  // namespace

std::unique_ptr<WindowGame> WindowGame::Open(Engine& engine, GameOptions options, const RunOptions& run, bool closable) {
  const auto size = ParsePictureSize(run.windowSize).value_or(std::pair{Window::kDefaultWidth, Window::kDefaultHeight});
  std::string error;
  std::unique_ptr<Window> window = Window::Open("Blastpath", size.first, size.second, error);
  if (!window) {
    Log::Error("{}", error);
    return nullptr;
  }
  return std::unique_ptr<WindowGame>(new WindowGame(engine, std::move(options), run, closable, std::move(window)));
}

WindowGame::WindowGame(Engine& engine, GameOptions options, const RunOptions& run, bool closable,
                       std::unique_ptr<Window> window)
    : engine_(engine),
      window_(std::move(window)),
      audio_(AudioDevice::Open()),
      haptics_(Haptics::Open()),
      lastFrame_(run.frames),
      closable_(closable) {
  InstallSdlUrlOpener();
  main_ = std::make_unique<MainSceneLoad>(engine, std::move(options), SoundOutput{bank_, *audio_, haptics_.get()}, true);
  LoadingScene& loading = BuildLoadingScreen(engine.scene());
  loading.mainSceneSteps = main_->Steps();
  loading.activateMainScene = [this, &loading] {
    main_->Activate(loading.gameObject());
    handedOver_ = true;
  };
  pointers_ = std::make_unique<PointerRouter>(engine.touches(), engine.scene(), main_->play());
}

WindowGame::~WindowGame() {
  Log::Info("window closed after {} frames", frame_);
  UrlOpener::Install({});
}

bool WindowGame::Step() {
  if (lastFrame_ && frame_ >= *lastFrame_) return false;
  for (const WindowEvent& event : window_->PollEvents()) {
    switch (event.kind) {
      case WindowEvent::Kind::Quit:
        if (closable_) return false;
        break;
      case WindowEvent::Kind::FocusGained: engine_.SetFocus(true); break;
      case WindowEvent::Kind::FocusLost:
        pointers_->Reset();
        engine_.SetFocus(false);
        break;
      case WindowEvent::Kind::Key:
        if (event.key == WindowEvent::KeyCode::Escape) {
          // On the loading screen there is nothing to close yet: back leaves at once.
          if (handedOver_)
            BackKey::Press(engine_.scene());
          else if (closable_)
            return false;
        }
        if (event.key == WindowEvent::KeyCode::F12)
          SaveScreenshot(engine_, window_->drawableWidth(), window_->drawableHeight());
        break;
      case WindowEvent::Kind::Resized: FollowScreenSize(); break;  // the window told the camera and the canvas
      default: pointers_->Handle(event); break;
    }
  }
  engine_.Tick();
  SceneRenderer::Draw(engine_.scene(), window_->context());
  window_->Present();
  ++frame_;
  return !(closable_ && engine_.quitRequested());
}

int RunWindowLoop(Engine& engine, GameOptions options, const RunOptions& run) {
  const std::unique_ptr<WindowGame> game = WindowGame::Open(engine, std::move(options), run, /*closable=*/true);
  if (!game) return 1;
  for (;;) {
    const auto frameStart = std::chrono::steady_clock::now();
    if (!game->Step()) return 0;
    const auto spent = std::chrono::steady_clock::now() - frameStart;
    if (spent < kShortestFrame) std::this_thread::sleep_for(kShortestFrame - spent);
  }
}
