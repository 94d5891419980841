#pragma once
// The desktop's notification service (org.freedesktop.Notifications) on the user's session
// bus, through sd-bus. Each call waits a short while at most.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

struct sd_bus;
struct sd_bus_slot;

struct DesktopNotice {
  std::string title;
  std::string text;
  int urgency = 1;  // 0 low, 1 normal, 2 critical
};

// What the service said of the notice being waited for.
struct SessionBusAnswers {
  uint32_t id = 0;
  bool clicked = false;
  bool closed = false;
};

class SessionBus {
 public:
  // None, with the reason in `error`, when there is no session bus.
  static std::unique_ptr<SessionBus> Open(std::string& error);
  ~SessionBus();
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

  // Shows `notice` with a default action (a click on it); returns the service's id of it, or 0
  // with the reason in `error`.
  uint32_t Show(const DesktopNotice& notice, std::string& error);

  enum class Answer { Clicked, Closed, TimedOut, Failed };
  // Waits until the player clicks or closes the notice `id`, for `timeout` at most.
  Answer WaitForAnswer(uint32_t id, std::chrono::seconds timeout);

 private:
  explicit SessionBus(sd_bus* bus) : bus_(bus) {}
  sd_bus* bus_;
  sd_bus_slot* actionSlot_ = nullptr;
  sd_bus_slot* closedSlot_ = nullptr;
  SessionBusAnswers answers_;
};
