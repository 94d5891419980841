#pragma once
// Ready-made StateAnimator clips for the interface's usual motions: a panel's content fading
// and scaling in and out, a looping attention pulse and a star popping in.
//
// The clips hold references to the objects they move, so those objects must live as long as
// the animator: interface objects live as long as the scene, and the moved objects are the
// animator's own object or its children, which go with it.

#include "platform/Vector2.h"
#include "platform/ui/StateAnimator.h"

class GameObject;
class Transform;

// "in": switches the content on, fades it in and scales it up from 0.85 with a slight
// overshoot (0.25 s). "out": fades and shrinks it, then switches it off and puts its pose back.
// "in1" / "out1": the same at once. Adds a CanvasGroup to the content when it has none; the
// content's resting scale is 1.
void AddPanelClips(StateAnimator& animator, GameObject& content);
StateAnimator::Clip PanelInClip(GameObject& content);
StateAnimator::Clip PanelOutClip(GameObject& content);
StateAnimator::Clip PanelShowClip(GameObject& content);
StateAnimator::Clip PanelHideClip(GameObject& content);

// Loops a gentle swell of the target's scale by `amount` (0.08: up to 8 % larger) every
// `period` real seconds, starting and ending at `restScale`.
StateAnimator::Clip PulseClip(Transform& target, float amount = 0.08f, double period = 0.9,
                              Vector2 restScale = {1.0f, 1.0f});
// A clip of no length that puts the target back at `restScale` (to end a pulse).
StateAnimator::Clip RestClip(Transform& target, Vector2 restScale = {1.0f, 1.0f});

// Switches the star on and pops its scale 0 → 1.2 → 1.
StateAnimator::Clip StarInClip(GameObject& star, double seconds = 0.4);
