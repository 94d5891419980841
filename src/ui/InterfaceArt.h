#pragma once
// The game's interface pictures, painted by code: coin, stars, drill, video, navigation icons,
// the tutorial hand, and the icon set of rich texts (0: coin, 1: used offer).

#include "platform/ui/Sprite.h"

namespace InterfaceArt {

const Sprite& Coin();
const Sprite& UsedOffer();  // a greyed coin with a tick
const Sprite& Star();
const Sprite& EmptyStar();
const Sprite& Drill();
const Sprite& Video();
const Sprite& VideoUsed();
const Sprite& Home();
const Sprite& Replay();
const Sprite& Next();
const Sprite& Skip();
const Sprite& Settings();
const Sprite& Shop();
const Sprite& Levels();
const Sprite& Gift();
const Sprite& Close();
const Sprite& Tick();
const Sprite& Hand();
// The rocket that rides the loading bar, pointing right.
const Sprite& Rocket();
// One shot of the HUD's shot counter: a rocket pointing up, with a dark edge.
const Sprite& ShotIcon();
// Backgrounds of the offer button, available and used.
const Sprite& OfferButton();
const Sprite& OfferButtonUsed();

// "<sprite=N>" icons of the interface texts.
const SpriteAsset& TextIcons();

}  // namespace InterfaceArt
