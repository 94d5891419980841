/*
 * Provides the fallback device, whose pulse does nothing.
 */
#include "platform/Haptics.h"

namespace {

class NoHaptics final : public Haptics {
 public:
  void Vibrate() override {}
};

}  // namespace

std::unique_ptr<Haptics> Haptics::Null() { return std::make_unique<NoHaptics>(); }
