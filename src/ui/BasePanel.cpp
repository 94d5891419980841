#include "ui/BasePanel.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/StateAnimator.h"

namespace {
GameObject* FirstChild(const GameObject& object) {
  return object.children().empty() ? nullptr : object.children().front().get();
}
}  // namespace

bool BasePanel::IsActive() const {
  const GameObject* content = panelObj ? panelObj : FirstChild(gameObject());
  return content && content->activeSelf();
}

std::function<bool()> BasePanel::WhileOpen() const {
  return [this, since = showsAndHides_] { return showsAndHides_ == since && IsActive(); };
}

void BasePanel::Start_BasePanel() {
  anim = gameObject().GetComponent<StateAnimator>();
  panelObj = FirstChild(gameObject());
}

GameObject* BasePanel::Content() {
  if (!panelObj) panelObj = FirstChild(gameObject());
  return panelObj;
}

void BasePanel::Show(std::string_view clip) {
  ++showsAndHides_;
  if (anim && anim->Play(clip)) return;
  if (GameObject* content = Content()) content->SetActive(true);
}

void BasePanel::Hide(std::string_view clip) {
  ++showsAndHides_;
  if (anim && anim->Play(clip)) return;
  if (GameObject* content = Content()) content->SetActive(false);
}

void BasePanel::Active() { Show("in"); }
void BasePanel::ActiveImediately() { Show("in1"); }
void BasePanel::Deactive() { Hide("out"); }
void BasePanel::DeactiveImediately() { Hide("out1"); }
