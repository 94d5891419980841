// Vibration in a browser: the page's vibration call, where the browser has one (phones mostly).

#include <emscripten.h>

#include "platform/Haptics.h"
#include "platform/Log.h"

namespace {

EM_JS(int, CanVibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });
EM_JS(void, VibrateFor, (int milliseconds), { navigator.vibrate(milliseconds); });

class BrowserHaptics final : public Haptics {
 public:
  static constexpr int kMilliseconds = 200;

  void Vibrate() override { VibrateFor(kMilliseconds); }
};

}  // namespace

std::unique_ptr<Haptics> Haptics::Open() {
  if (!CanVibrate()) {
    Log::Info("vibration: the browser has none");
    return Null();
  }
  Log::Info("vibration: the browser's");
  return std::make_unique<BrowserHaptics>();
}
