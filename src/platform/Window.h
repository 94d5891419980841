#pragma once
// The game's window: a resizable portrait window that draws at its full high-DPI pixel size,
// with a vsync renderer, and its input as a small list of events in drawable pixels.

#include <memory>
#include <string>
#include <vector>

#include "platform/Vector2.h"

class SdlRenderContext;

struct WindowEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, Key, FocusGained, FocusLost, Resized, Quit };
  enum class KeyCode { Other, F12, Escape };

  Kind kind = Kind::Quit;
  Vector2 pixel;   // pointers: drawable pixels from the top-left corner
  int finger = 0;  // pointers: the mouse is 0, touches count from 1
  KeyCode key = KeyCode::Other;
  int width = 0;   // resized: the new drawable size
  int height = 0;
};

class Window {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  // Null with `error` when there is no display or the window cannot be made.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // What happened since the last call. A resize also tells the camera and the canvas.
  std::vector<WindowEvent> PollEvents();
  SdlRenderContext& context() { return *context_; }
  void Present();
  int drawableWidth() const;
  int drawableHeight() const;

 private:
  struct Handles;
  Window(std::unique_ptr<Handles> handles, std::unique_ptr<SdlRenderContext> context);
  // Window coordinates (mouse) to drawable pixels.
  Vector2 ToDrawable(int x, int y) const;
  void TellScreenSize() const;

  std::unique_ptr<Handles> handles_;
  std::unique_ptr<SdlRenderContext> context_;
  bool mouseDown_ = false;
};
