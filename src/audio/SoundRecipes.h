#pragma once
// The recipes of the sound bank, by family.

#include <vector>

#include "audio/SoundBank.h"

std::vector<SoundBank::Recipe> EffectRecipes();
std::vector<SoundBank::Recipe> CharacterVoiceRecipes();
std::vector<SoundBank::Recipe> MusicRecipes();
