/*
 * Funnels the different ways of opening the popup into Open, which sets the buttons, stores the
 * callback and replaces the texts before showing the panel. The yes and no buttons end in Answer,
 * which runs the stored callback with the choice.
 */
#include "ui/MessageCallBackPopupPanel.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/PanelSounds.h"

MessageCallBackPopupPanel* MessageCallBackPopupPanel::INSTACNE = nullptr;

void MessageCallBackPopupPanel::Awake() {
  if (!INSTACNE) INSTACNE = this;
}

void MessageCallBackPopupPanel::OnDestroy() {
  if (INSTACNE == this) INSTACNE = nullptr;
}

void MessageCallBackPopupPanel::Active() { Open(std::nullopt, std::nullopt, nullptr, false); }

// The title is present but empty, so it overwrites the one shown before; nullopt would leave that
// standing.
void MessageCallBackPopupPanel::Active(const Question& question) { Open(std::string(), question, nullptr, false); }

void MessageCallBackPopupPanel::Active(const std::string& tittle, const Question& question) {
  Open(tittle, question, nullptr, false);
}

void MessageCallBackPopupPanel::Active(const Question& question, std::function<void(bool)> callBackFunction,
                                       bool hasYN) {
  Open(std::string(), question, std::move(callBackFunction), hasYN);
}

void MessageCallBackPopupPanel::Active(const std::string& title, const Question& question,
                                       std::function<void(bool)> callBackFunction, bool hasYN) {
  Open(title, question, std::move(callBackFunction), hasYN);
}

void MessageCallBackPopupPanel::Open(const std::optional<std::string>& title, const Question& question,
                                     std::function<void(bool)> callback, bool hasYN) {
  SetYNOn(hasYN);
  // Replaced on each opening, even by nullptr, so an answer cannot reach the callback of an
  // earlier message.
  callBackFunc = std::move(callback);
  if (question && questionText) questionText->SetText(*question);
  if (title && titleText) titleText->SetText(*title);
  BasePanel::Active();
}

// The two button groups are opposites: one is on exactly when the other is off.
void MessageCallBackPopupPanel::SetYNOn(bool on) {
  if (YNObject) YNObject->SetActive(on);
  if (MObject) MObject->SetActive(!on);
}

void MessageCallBackPopupPanel::Answer(bool yes) {
  // Closing comes before the callback; the other way round, a popup opened by the callback would
  // be closed at once.
  Deactive();
  PanelSounds::Click();
  // A copy: the callback may open the popup again with a callback of its own.
  if (auto callback = callBackFunc) callback(yes);
}
