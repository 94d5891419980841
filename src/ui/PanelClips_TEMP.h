#pragma once
// TEMPORARY: stands in for platform/ui/PanelClips.h of another branch. Delete when merging and
// include that header instead.

class GameObject;
class StateAnimator;

// The clips "in", "out", "in1", "out1" that show and hide `content`.
void AddPanelClips(StateAnimator& animator, GameObject& content);
