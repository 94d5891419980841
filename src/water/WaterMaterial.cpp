/*
 * Looks parameters up by name without inserting them, so reading an unset one leaves the maps as
 * they were.
 */
#include "water/WaterMaterial.h"

float WaterMaterial::GetFloat(std::string_view name, float fallback) const {
  const auto found = floats_.find(name);
  return found == floats_.end() ? fallback : found->second;
}

Color WaterMaterial::GetColor(std::string_view name, Color fallback) const {
  const auto found = colors_.find(name);
  return found == colors_.end() ? fallback : found->second;
}
