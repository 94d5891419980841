#pragma once
// Knows whether this run is the first after installation, counts launches, remembers whether
// the player rated the game, and on the first run starts the other subsystems' first-time
// initialisation. Created with the first scene; reached through `instance`.

#include "platform/scene/Component.h"

class FirstOpenController : public Component {
 public:
  static FirstOpenController* instance;

  static constexpr int kOpenFirst = 123;  // `open` during the first run after installation
  static constexpr int kOpenAgain = 111;  // `open` on every later run

  int open = kOpenAgain;

  bool IsOpenFirst() const { return open != kOpenAgain; }
  bool IsFirstOpenInVersion() const;
  bool DidPlayerRate() const;
  void PlayerRated();
  int PlayCount() const;

  void Awake() override;
  void OnDestroy() override;
};
