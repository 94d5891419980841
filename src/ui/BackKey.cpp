#include "ui/BackKey.h"

#include <string>
#include <utility>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "ui/BasePanel.h"
#include "ui/MessageCallBackPopupPanel.h"
#include "ui/UIManager.h"

namespace BackKey {
namespace {

bool IsBlocked() {
  const Qelm::UIManager* manager = Qelm::UIManager::Instance;
  return manager && manager->PleaseWaitPanel && manager->PleaseWaitPanel->activeInHierarchy();
}

// In drawing order: the last one is in front.
void CollectAnsweringPanels(const GameObject& object, std::vector<BasePanel*>& out) {
  if (!object.activeSelf() || object.isDestroyed()) return;
  if (BasePanel* panel = object.GetComponent<BasePanel>(); panel && panel->onBack && panel->IsActive())
    out.push_back(panel);
  for (const auto& child : object.children()) CollectAnsweringPanels(*child, out);
}

}  // namespace

bool Press(Scene& scene) {
  if (IsBlocked()) return false;
  std::vector<BasePanel*> panels;
  for (const auto& root : scene.roots()) CollectAnsweringPanels(*root, panels);
  if (panels.empty()) return false;
  panels.back()->onBack();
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
