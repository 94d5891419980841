/*
 * Logs the exception and swallows it, so the coroutine reaches its final suspend and counts as
 * done.
 */
#include "platform/scene/Sequence.h"

#include "platform/Log.h"

void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("sequence stopped by an error: {}", e.what());
  } catch (...) {
    Log::Error("sequence stopped by an unknown error");
  }
}
