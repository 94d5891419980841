/*
 * Talks to the notification service over one sd-bus connection. Open connects and subscribes to
 * two signals, Show sends the Notify call and returns the service's id, and WaitForAnswer drives
 * the bus until a signal for that id arrives. OnAnswer and WaitForAnswer share answers_; the
 * callback runs inside sd_bus_process, on the waiting thread, so the flags need no lock.
 */
#include "platform/notify/SessionBus.h"

#include <cstring>

#include <systemd/sd-bus.h>

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr uint64_t kCallMicroseconds = 2'000'000;

// A filled sd_bus_error says more than the code and is preferred. Otherwise the code is a negative
// errno value, negated here for strerror.
std::string Reason(int code, const sd_bus_error* error) {
  if (error && sd_bus_error_is_set(error)) return std::string(error->name) + ": " + (error->message ? error->message : "");
  return std::strerror(-code);
}

// Records a click on, or the closing of, the notice awaited.
int OnAnswer(sd_bus_message* message, void* answers, sd_bus_error* /*error*/) {
  auto& awaited = *static_cast<SessionBusAnswers*>(answers);
  uint32_t id = 0;
  // Both signals begin with the notice's id, so one read serves either; signals about other
  // notices are ignored.
  if (sd_bus_message_read(message, "u", &id) < 0 || id != awaited.id) return 0;
  if (std::strcmp(sd_bus_message_get_member(message), "ActionInvoked") == 0)
    awaited.clicked = true;
  else
    awaited.closed = true;
  return 0;
}

}  // namespace

std::unique_ptr<SessionBus> SessionBus::Open(std::string& error) {
  sd_bus* bus = nullptr;
  const int opened = sd_bus_open_user(&bus);
  if (opened < 0) {
    error = "no session bus (" + Reason(opened, nullptr) + ")";
    return nullptr;
  }
  // From here the session owns the connection, so the failing return below also closes it.
  std::unique_ptr<SessionBus> session(new SessionBus(bus));
  // The answers are listened for before any notice is shown, so that none is missed.
  const int action = sd_bus_match_signal(bus, &session->actionSlot_, nullptr, kPath, kService, "ActionInvoked", OnAnswer,
                                         &session->answers_);
  const int closed = sd_bus_match_signal(bus, &session->closedSlot_, nullptr, kPath, kService, "NotificationClosed",
                                         OnAnswer, &session->answers_);
  if (action < 0 || closed < 0) {
    error = "cannot listen on the session bus (" + Reason(action < 0 ? action : closed, nullptr) + ")";
    return nullptr;
  }
  return session;
}

SessionBus::~SessionBus() {
  // A slot is still null when its subscription failed; the unref accepts that.
  sd_bus_slot_unref(actionSlot_);
  sd_bus_slot_unref(closedSlot_);
  sd_bus_flush_close_unref(bus_);
}

uint32_t SessionBus::Show(const DesktopNotice& notice, std::string& error) {
  sd_bus_message* call = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error failure{nullptr, nullptr, 0};  // SD_BUS_ERROR_NULL, a C compound literal
  uint32_t id = 0;
  // Each step runs only while the earlier ones succeeded, so the first negative code survives to
  // the error text and the cleanup is shared by success and failure.
  int code = sd_bus_message_new_method_call(bus_, &call, kService, kPath, kService, "Notify");
  // The 0 is the id of a notice to replace, which asks for a new one.
  if (code >= 0) code = sd_bus_message_append(call, "susss", "Blastpath", 0u, "", notice.title.c_str(), notice.text.c_str());
  // The 2 counts strings, not actions: one action is its key followed by its label.
  if (code >= 0) code = sd_bus_message_append(call, "as", 2, "default", "Play");
  if (code >= 0) code = sd_bus_message_append(call, "a{sv}", 1, "urgency", "y", static_cast<uint8_t>(notice.urgency));
  // An expiry of -1 leaves the display time to the service.
  if (code >= 0) code = sd_bus_message_append(call, "i", -1);
  if (code >= 0) code = sd_bus_call(bus_, call, kCallMicroseconds, &failure, &reply);
  if (code >= 0) code = sd_bus_message_read(reply, "u", &id);
  if (code < 0) {
    error = "the notification service did not take the notification (" + Reason(code, &failure) + ")";
    id = 0;
  }
  sd_bus_error_free(&failure);
  sd_bus_message_unref(reply);
  sd_bus_message_unref(call);
  return id;
}

SessionBus::Answer SessionBus::WaitForAnswer(uint32_t id, std::chrono::seconds timeout) {
  // Drops the answer to any earlier notice. A signal that came in during Show's call is still
  // queued on the bus, so the loop below dispatches it after this reset and it is not lost.
  answers_ = {id, false, false};
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!answers_.clicked && !answers_.closed) {
    const int processed = sd_bus_process(bus_, nullptr);
    if (processed < 0) return Answer::Failed;
    if (processed > 0) continue;
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return Answer::TimedOut;
    if (sd_bus_wait(bus_, static_cast<uint64_t>(left.count())) < 0) return Answer::Failed;
  }
  return answers_.clicked ? Answer::Clicked : Answer::Closed;
}
