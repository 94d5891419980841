#pragma once
// The skin and gun catalogue file (assets/catalogue.json): two lists of SkinData and the ids the
// daily reward gives. Every record is checked against the player skeleton; a list with a bad
// record is replaced by its starter item alone, so the game always has something to wear.

#include <filesystem>
#include <string>
#include <vector>

#include "economy/SkinData.h"

class SkeletonData;

struct SkinCatalogue {
  std::vector<SkinData> skins;
  std::vector<SkinData> guns;
  int idSkinDay3 = 0;
  int idSkinDay7 = 0;
  int idGunDay7 = 0;
  // One line per problem, naming the file and the record; empty when the file is good.
  std::vector<std::string> errors;

  // The starter skin and gun alone.
  static SkinCatalogue Default();
  // Reads `file`; `skeleton` is the player skeleton the names must exist in (none: unchecked).
  static SkinCatalogue Load(const std::filesystem::path& file, const SkeletonData* skeleton);
  // The shipped catalogue of the running engine's assets, its errors written to the log.
  static SkinCatalogue LoadShipped();
};
