/*
 * Builds clips whose functions pose a panel's content, a pulsing target or a star; a StateAnimator
 * calls them later. The panel clips share one CanvasGroup for opacity and the content's own scale,
 * and both closing clips leave the content switched off but in its resting pose. Clips given no
 * duration do their whole work as soon as they are played.
 */
#include "platform/ui/PanelClips.h"

#include <cmath>
#include <numbers>

#include "platform/scene/GameObject.h"
#include "platform/scene/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace {

constexpr double kPanelSeconds = 0.25;
constexpr float kPanelSmallScale = 0.85f;

// Runs while the clip is being built, so the group exists before the functions that hold a
// reference to it are called.
CanvasGroup& GroupOf(GameObject& content) {
  CanvasGroup* group = content.GetComponent<CanvasGroup>();
  return group ? *group : content.AddComponent<CanvasGroup>();
}

void Pose(GameObject& content, CanvasGroup& group, float alpha, float scale) {
  group.alpha = alpha;
  content.transform().localScale = {scale, scale};
}

}  // namespace

StateAnimator::Clip PanelInClip(GameObject& content) {
  CanvasGroup& group = GroupOf(content);
  StateAnimator::Clip clip;
  clip.duration = kPanelSeconds;
  clip.atStart = [&content] { content.SetActive(true); };
  clip.sample = [&content, &group](float t) {
    // OutBack passes 1 a little before settling: the overshoot.
    Pose(content, group, Eased(Ease::OutQuad, t), kPanelSmallScale + (1.0f - kPanelSmallScale) * Eased(Ease::OutBack, t));
  };
  return clip;
}

StateAnimator::Clip PanelOutClip(GameObject& content) {
  CanvasGroup& group = GroupOf(content);
  StateAnimator::Clip clip;
  clip.duration = kPanelSeconds;
  clip.sample = [&content, &group](float t) {
    // Opacity runs from 1 to 0 and scale from 1 to 0.85; both follow the same eased value, so they
    // finish together.
    const float eased = Eased(Ease::InQuad, t);
    Pose(content, group, 1.0f - eased, 1.0f - (1.0f - kPanelSmallScale) * eased);
  };
  clip.atEnd = [&content, &group] {
    // Switched off before the pose is reset, or the content would be back at full opacity while
    // still on.
    content.SetActive(false);
    Pose(content, group, 1.0f, 1.0f);
  };
  return clip;
}

StateAnimator::Clip PanelShowClip(GameObject& content) {
  CanvasGroup& group = GroupOf(content);
  StateAnimator::Clip clip;
  clip.atStart = [&content, &group] {
    // Undoes whatever pose an interrupted fade left behind, since a clip ended early does not run
    // its `atEnd`.
    Pose(content, group, 1.0f, 1.0f);
    content.SetActive(true);
  };
  return clip;
}

StateAnimator::Clip PanelHideClip(GameObject& content) {
  CanvasGroup& group = GroupOf(content);
  StateAnimator::Clip clip;
  clip.atEnd = [&content, &group] {
    content.SetActive(false);
    Pose(content, group, 1.0f, 1.0f);
  };
  return clip;
}

void AddPanelClips(StateAnimator& animator, GameObject& content) {
  animator.AddClip("in", PanelInClip(content));
  animator.AddClip("out", PanelOutClip(content));
  animator.AddClip("in1", PanelShowClip(content));
  animator.AddClip("out1", PanelHideClip(content));
}

StateAnimator::Clip PulseClip(Transform& target, float amount, double period, Vector2 restScale) {
  StateAnimator::Clip clip;
  clip.duration = period;
  clip.loop = true;
  clip.sample = [&target, amount, restScale](float t) {
    // The cosine swings between 1 and -1, so with `amount` 0.08 the factor is 1 at t = 0, 1.08 at
    // 0.5 and 1 again at 1, which makes the loop seamless.
    const float swell = 1.0f + amount * 0.5f * (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * t));
    target.localScale = restScale * swell;
  };
  return clip;
}

StateAnimator::Clip RestClip(Transform& target, Vector2 restScale) {
  StateAnimator::Clip clip;
  clip.atStart = [&target, restScale] { target.localScale = restScale; };
  return clip;
}

StateAnimator::Clip StarInClip(GameObject& star, double seconds) {
  constexpr float kPeak = 1.2f;
  constexpr float kPeakAt = 0.6f;  // fraction of the clip spent growing
  StateAnimator::Clip clip;
  clip.duration = seconds;
  clip.atStart = [&star] { star.SetActive(true); };
  clip.sample = [&star](float t) {
    // Both branches give 1.2 at `kPeakAt`, so the scale does not jump there; with the default 0.4
    // s the peak comes at 0.24 s.
    const float scale = t < kPeakAt ? kPeak * Eased(Ease::OutQuad, t / kPeakAt)
                                    : kPeak - (kPeak - 1.0f) * Eased(Ease::InOutSine, (t - kPeakAt) / (1.0f - kPeakAt));
    star.transform().localScale = {scale, scale};
  };
  return clip;
}
