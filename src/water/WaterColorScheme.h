#pragma once
// The colour-scheme helper of a water renderer: the outline ("fresnel") colour and the sorting
// of the liquid it draws, and for the "Toon" look the colours each colour channel stands for.
// "Toon" particles are drawn in pure red, green or blue (their spawner's ColorScheme 1, 2, 3);
// the liquid shows the fill and outline registered for that channel here.

#include <array>

#include "platform/Color.h"

class WaterMaterial;

class WaterColorScheme {
 public:
  static constexpr Color kDefaultFresnel{0.015686275f, 0.6117647f, 1.0f, 1.0f};

  virtual ~WaterColorScheme() = default;

  virtual void SetFresnelColor(Color strokeColor);
  virtual void SetSorting(int sortingID);
  // Registers the fill and outline of channel `scheme` (1 red, 2 green, 3 blue; others are
  // ignored). The material already holds the cut-off and outline width the spawner set.
  virtual void SetColorScheme(int scheme, WaterMaterial* material, Color fillColor, Color strokeColor, float alphaCutoff,
                              float alphaStroke);

  Color fresnelColor() const { return fresnel_; }
  int sorting() const { return sorting_; }

  struct Colours {
    Color fill, stroke;
  };
  // What a "Toon" particle of colour `channel` is drawn in: the colours registered for its
  // channel, or the channel colour itself with the fresnel outline when none are.
  Colours ToonColours(Color channel) const;
  // The pure channel colour of scheme 1, 2 or 3; white for any other.
  static Color ChannelColor(int scheme);

 private:
  Color fresnel_ = kDefaultFresnel;
  int sorting_ = 0;
  struct Channel {
    bool set = false;
    Colours colours;
  };
  std::array<Channel, 3> channels_;
};
