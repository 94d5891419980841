#pragma once
// How the interface pass shades the object it is drawing: pressed buttons darken themselves and
// what is under them, buttons that are not interactable are greyed. UIRenderer sets it for each
// object; Image and Text pass their colours through Shade. Outside the interface pass it leaves
// colours as they are. (Group opacity is the context's, see RenderContext::SetOpacity.)

#include "platform/Color.h"

struct UIDrawState {
  Color tint;           // multiplies every colour
  bool greyed = false;  // desaturated and dimmed

  Color Shade(Color color) const;

  static const UIDrawState& Current();
  static void SetCurrent(const UIDrawState& state);
};
