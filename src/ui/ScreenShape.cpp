/*
 * Computes the ratio anew on each call, keeping no copy.
 */
#include "ui/ScreenShape.h"

#include "platform/render/Camera.h"

float ScreenRatio() { return static_cast<float>(Camera::screenWidth()) / static_cast<float>(Camera::screenHeight()); }
