#include "ui/BackKey.h"

#include <string>
#include <utility>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "ui/BasePanel.h"
#include "ui/MessageCallBackPopupPanel.h"

namespace BackKey {
namespace {

// In drawing order: the last one is in front.
void CollectAnswers(const GameObject& object, std::vector<const std::function<void()>*>& out) {
  if (!object.activeSelf() || object.isDestroyed()) return;
  if (BasePanel* panel = object.GetComponent<BasePanel>(); panel && panel->onBack && panel->IsActive())
    out.push_back(&panel->onBack);
  if (BackAnswer* overlay = object.GetComponent<BackAnswer>())
    out.push_back(&overlay->answer);
  for (const auto& child : object.children()) CollectAnswers(*child, out);
}

}  // namespace

bool Press(Scene& scene) {
  std::vector<const std::function<void()>*> answers;
  for (const auto& root : scene.roots()) CollectAnswers(*root, answers);
  if (answers.empty()) return false;
  // A copy: the answer may close what holds it.
  if (const std::function<void()> answer = *answers.back()) answer();
  return true;
}

void PressesButton(BasePanel& panel, std::vector<Button*> buttons) {
  panel.onBack = [buttons = std::move(buttons)] {
    for (Button* button : buttons)
      if (button->interactable && button->gameObject().activeInHierarchy() && button->onClick) {
        button->onClick();
        return;
      }
  };
}

void AskToQuit() {
  MessageCallBackPopupPanel* popup = MessageCallBackPopupPanel::INSTACNE;
  if (!popup) return;
  popup->Active(std::string("QUIT"), std::string("Do you want to quit the game?"),
                [](bool quit) {
                  if (quit && Engine::Exists()) Engine::Current().RequestQuit();
                },
                true);
}

}  // namespace BackKey
