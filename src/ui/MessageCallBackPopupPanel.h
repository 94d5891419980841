#pragma once
// The general message popup: a title, a rich-text message and either one OK button or a yes/no
// choice, with an optional callback run when it is answered. Reached through `INSTACNE`.

#include <functional>
#include <optional>
#include <string>

#include "ui/BasePanel.h"

class Text;

class MessageCallBackPopupPanel : public BasePanel {
 public:
  static MessageCallBackPopupPanel* INSTACNE;

  using Question = std::optional<std::string>;  // nullopt keeps the text shown before

  std::function<void(bool)> callBackFunc;
  Text* questionText = nullptr;
  Text* titleText = nullptr;  // may be absent
  GameObject* YNObject = nullptr;
  GameObject* MObject = nullptr;
  GameObject* panelChild = nullptr;

  // OK only, callback cleared, texts unchanged.
  void Active() override;
  void Active(const Question& question);
  void Active(const std::string& tittle, const Question& question);
  void Active(const Question& question, std::function<void(bool)> callBackFunction, bool hasYN);
  void Active(const std::string& title, const Question& question, std::function<void(bool)> callBackFunction,
              bool hasYN);

  void SetYNOn(bool on);
  void ButtonYes() { Answer(true); }
  void ButtonNo() { Answer(false); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void Open(const std::optional<std::string>& title, const Question& question, std::function<void(bool)> callback,
            bool hasYN);
  void Answer(bool yes);
};
