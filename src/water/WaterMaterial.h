#pragma once
// The water material: named float and colour parameters that the spawners' render types set
// and the liquid drawing reads. One material may serve several spawners.

#include <map>
#include <string>
#include <string_view>

#include "platform/Color.h"

// The parameter names of the water material.
namespace WaterParam {
inline constexpr const char* kConstant = "_constant";  // "Regular": outline width
inline constexpr const char* kBottomCut = "_botmcut";  // "Regular": threshold of the surface
inline constexpr const char* kTintAmount = "_AmountOfTintColor";  // "Refracting": how much of the colour tints
inline constexpr const char* kMag = "_Mag";      // "Refracting": distortion strength
inline constexpr const char* kSpeed = "_Speed";  // "Refracting": distortion speed
inline constexpr const char* kColor = "_Color";  // "Toon": fill colour
inline constexpr const char* kStrokeColor = "_StrokeColor";  // "Toon": outline colour
inline constexpr const char* kCutoff = "_Cutoff";    // "Toon": threshold of the surface
inline constexpr const char* kCutoff2 = "__Cutoff";  // "Toon": the same threshold, second pass
inline constexpr const char* kStroke = "_Stroke";    // "Toon": outline width
}  // namespace WaterParam

class WaterMaterial {
 public:
  void SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }
  void SetColor(std::string_view name, Color value) { colors_.insert_or_assign(std::string(name), value); }
  // The parameter's value, `fallback` while it has never been set.
  float GetFloat(std::string_view name, float fallback) const;
  Color GetColor(std::string_view name, Color fallback) const;

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
};
