/*
 * Forwards each call to the timing of the engine that is current at that moment, so a current
 * engine is needed and nothing is cached here.
 */
#include "platform/scene/Time.h"

#include <algorithm>

#include "platform/scene/Engine.h"

double Time::time() { return Engine::Current().time().time; }
double Time::deltaTime() { return Engine::Current().time().deltaTime; }
double Time::unscaledTime() { return Engine::Current().time().unscaledTime; }
double Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
double Time::timeScale() { return Engine::Current().time().timeScale; }
// A negative scale is raised to 0, which freezes game time instead of running it backwards.
void Time::SetTimeScale(double scale) { Engine::Current().time().timeScale = std::max(0.0, scale); }
long long Time::frameCount() { return Engine::Current().time().frameCount; }
int Time::targetFrameRate() { return Engine::Current().time().targetFrameRate; }
// Stored unchecked, so -1 passes through with its special meaning.
void Time::SetTargetFrameRate(int framesPerSecond) { Engine::Current().time().targetFrameRate = framesPerSecond; }
