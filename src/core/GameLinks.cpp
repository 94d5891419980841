#include "core/GameLinks.h"

GameLinks& GameLinks::Get() {
  static GameLinks links;
  return links;
}
