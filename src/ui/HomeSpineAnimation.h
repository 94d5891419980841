#pragma once
// The home screen's title animation: the same intro-then-idle as the loading screen's title,
// which the home panel restarts (StartAnimation) each time it opens.

#include "ui/LoadingSpineAnimation.h"

class HomeSpineAnimation : public LoadingSpineAnimation {};
