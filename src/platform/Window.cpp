/*
 * Creates the SDL window and renderer, and turns SDL's event queue into WindowEvents. Open builds
 * everything in order and reports the first failure as text; the Handles object then owns the raw
 * SDL pointers and the video subsystem. PollEvents brings mouse and finger positions to the same
 * drawable pixels, and keeps two pieces of state between calls: whether the left button is down
 * and which number each finger has. Size changes are also passed on to Camera and UICanvas.
 */
#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/render/Camera.h"
#include "platform/render/SdlRenderContext.h"
#include "platform/ui/UICanvas.h"

struct Window::Handles {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::map<SDL_FingerID, int> fingers;  // SDL finger ids to ours, from 1

  // Copes with a half-built object, so Open can simply return when a later step fails. It quits
  // the video subsystem unconditionally, so a Handles may exist only after that subsystem was
  // started. The renderer goes before its window.
  ~Handles() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  int FingerOf(SDL_FingerID id) {
    const auto found = fingers.find(id);
    if (found != fingers.end()) return found->second;
    // A new finger gets one more than the highest number in use, so gaps are not refilled: with 1
    // and 2 down and 1 lifted, the next finger is 3. Once all are lifted, counting starts again at
    // 1.
    int next = 1;
    for (const auto& [sdl, ours] : fingers) next = std::max(next, ours + 1);
    fingers.emplace(id, next);
    return next;
  }
};

namespace {

// A browser page always has its canvas to draw on.
bool MayHaveDisplay() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  // One variable being set is enough; a driver named in SDL_VIDEODRIVER still has to pass the
  // driver check in Open.
  return std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
  // Without these two hints SDL could report one press twice, as a mouse event and as a finger
  // event, and it would count as two pointers.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Without a display SDL falls back to drivers that draw nowhere: a game no one sees.
  const std::string noDisplay = "cannot open a window: no display (run --headless plays without one)";
  if (!MayHaveDisplay()) {
    error = noDisplay;
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    // No Handles exists yet, so the subsystem is shut down by hand here; from the next step on,
    // its destructor does that.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = noDisplay;
    return nullptr;
  }
  auto handles = std::make_unique<Handles>();
  handles->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!handles->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  handles->renderer = SDL_CreateRenderer(handles->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Machines without an accelerated renderer still get a picture, drawn by the CPU.
  if (!handles->renderer) handles->renderer = SDL_CreateRenderer(handles->window, -1, SDL_RENDERER_SOFTWARE);
  if (!handles->renderer) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  // Whether the exception comes before or after the handles move into the window, their owner is
  // destroyed on the way out, so nothing needs freeing in the handler.
  try {
    auto context = std::make_unique<SdlRenderContext>(handles->renderer);
    auto window = std::unique_ptr<Window>(new Window(std::move(handles), std::move(context)));
    // Camera and canvas learn the size before the caller sees the window, not only at the first
    // resize.
    window->TellScreenSize();
    return window;
  } catch (const std::runtime_error& failure) {
    error = failure.what();
    return nullptr;
  }
}

Window::Window(std::unique_ptr<Handles> handles, std::unique_ptr<SdlRenderContext> context)
    : handles_(std::move(handles)), context_(std::move(context)) {}

// The context's textures go before the renderer they belong to.
Window::~Window() { context_.reset(); }

int Window::drawableWidth() const {
  int width = 0;
  SDL_GetRendererOutputSize(handles_->renderer, &width, nullptr);
  return width;
}

int Window::drawableHeight() const {
  int height = 0;
  SDL_GetRendererOutputSize(handles_->renderer, nullptr, &height);
  return height;
}

void Window::TellScreenSize() const {
  Camera::SetScreenSize(drawableWidth(), drawableHeight());
  UICanvas::SetScreenSize(drawableWidth(), drawableHeight());
}

Vector2 Window::ToDrawable(int x, int y) const {
  int windowWidth = 1, windowHeight = 1;
  SDL_GetWindowSize(handles_->window, &windowWidth, &windowHeight);
  // On a high-DPI screen the two sizes differ: in a window 540 wide drawn at 1080 pixels, a mouse
  // x of 100 becomes 200. The lower bound of 1 prevents a division by zero.
  return {static_cast<float>(x) * static_cast<float>(drawableWidth()) / static_cast<float>(std::max(1, windowWidth)),
          static_cast<float>(y) * static_cast<float>(drawableHeight()) / static_cast<float>(std::max(1, windowHeight))};
}

void Window::Present() { context_->Present(); }

std::vector<WindowEvent> Window::PollEvents() {
  std::vector<WindowEvent> events;
  const auto pointer = [&](WindowEvent::Kind kind, Vector2 pixel, int finger) {
    WindowEvent event;
    event.kind = kind;
    event.pixel = pixel;
    event.finger = finger;
    events.push_back(event);
  };
  const auto touchPixel = [&](float x, float y) {
    // SDL gives finger positions as fractions of the window, so they are scaled by the drawable
    // size directly and must not go through ToDrawable.
    return Vector2{x * static_cast<float>(drawableWidth()), y * static_cast<float>(drawableHeight())};
  };
  SDL_Event sdl;
  while (SDL_PollEvent(&sdl)) {
    switch (sdl.type) {
      // A default WindowEvent already has the kind Quit.
      case SDL_QUIT: events.push_back({}); break;
      case SDL_MOUSEBUTTONDOWN:
        if (sdl.button.which == SDL_TOUCH_MOUSEID || sdl.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        pointer(WindowEvent::Kind::PointerDown, ToDrawable(sdl.button.x, sdl.button.y), 0);
        break;
      case SDL_MOUSEMOTION:
        // Moves count only while the left button is held, so hovering produces no events.
        if (sdl.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        pointer(WindowEvent::Kind::PointerMove, ToDrawable(sdl.motion.x, sdl.motion.y), 0);
        break;
      case SDL_MOUSEBUTTONUP:
        // A release is passed on only if its press was, which keeps downs and ups of pointer 0 in
        // pairs.
        if (sdl.button.which == SDL_TOUCH_MOUSEID || sdl.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        pointer(WindowEvent::Kind::PointerUp, ToDrawable(sdl.button.x, sdl.button.y), 0);
        break;
      case SDL_FINGERDOWN:
        pointer(WindowEvent::Kind::PointerDown, touchPixel(sdl.tfinger.x, sdl.tfinger.y), handles_->FingerOf(sdl.tfinger.fingerId));
        break;
      case SDL_FINGERMOTION:
        pointer(WindowEvent::Kind::PointerMove, touchPixel(sdl.tfinger.x, sdl.tfinger.y), handles_->FingerOf(sdl.tfinger.fingerId));
        break;
      case SDL_FINGERUP:
        pointer(WindowEvent::Kind::PointerUp, touchPixel(sdl.tfinger.x, sdl.tfinger.y), handles_->FingerOf(sdl.tfinger.fingerId));
        // Erased after the event has taken its number; looking the finger up again would give it a
        // new one.
        handles_->fingers.erase(sdl.tfinger.fingerId);
        break;
      case SDL_KEYDOWN: {
        // A held key reports once, not at the keyboard's repeat rate.
        if (sdl.key.repeat) break;
        WindowEvent event;
        event.kind = WindowEvent::Kind::Key;
        event.key = sdl.key.keysym.sym == SDLK_F12      ? WindowEvent::KeyCode::F12
                    : sdl.key.keysym.sym == SDLK_ESCAPE ? WindowEvent::KeyCode::Escape
                                                        : WindowEvent::KeyCode::Other;
        events.push_back(event);
        break;
      }
      case SDL_WINDOWEVENT: {
        WindowEvent event;
        if (sdl.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          event.kind = WindowEvent::Kind::FocusGained;
        } else if (sdl.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          event.kind = WindowEvent::Kind::FocusLost;
        } else if (sdl.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // Done before the event is queued, so whoever handles Resized finds the camera and
          // canvas already at the new size.
          TellScreenSize();
          event.kind = WindowEvent::Kind::Resized;
          event.width = drawableWidth();
          event.height = drawableHeight();
        } else {
          // Leaves the switch, so other window events add nothing to the list.
          break;
        }
        events.push_back(event);
        break;
      }
      default: break;
    }
  }
  return events;
}
