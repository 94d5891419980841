/*
 * Keeps the outline colour, the sorting and one fill-and-outline pair for each of three schemes,
 * and finds a pair again from a particle's channel colour.
 */
#include "water/WaterColorScheme.h"

void WaterColorScheme::SetFresnelColor(Color strokeColor) { fresnel_ = strokeColor; }

void WaterColorScheme::SetSorting(int sortingID) { sorting_ = sortingID; }

void WaterColorScheme::SetColorScheme(int scheme, WaterMaterial* /*material*/, Color fillColor, Color strokeColor,
                                      float /*alphaCutoff*/, float /*alphaStroke*/) {
  if (scheme < 1 || scheme > 3) return;
  channels_[static_cast<size_t>(scheme - 1)] = {true, {fillColor, strokeColor}};
}

WaterColorScheme::Colours WaterColorScheme::ToonColours(Color channel) const {
  for (int scheme = 1; scheme <= 3; ++scheme) {
    const Channel& entry = channels_[static_cast<size_t>(scheme - 1)];
    // Alpha is forced to 1 before the comparison, so a half-transparent red {1, 0, 0, 0.5} still
    // finds the pair of scheme 1.
    if (entry.set && ChannelColor(scheme) == channel.WithAlpha(1.0f)) return entry.colours;
  }
  return {channel, fresnel_};
}

Color WaterColorScheme::ChannelColor(int scheme) {
  switch (scheme) {
    case 1: return {1, 0, 0, 1};
    case 2: return {0, 1, 0, 1};
    case 3: return {0, 0, 1, 1};
  }
  return {1, 1, 1, 1};
}
