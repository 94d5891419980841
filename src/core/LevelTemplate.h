#pragma once
// A level built from its level file: the root carries the level map, each object layer becomes
// a holder of the same name (Dad_Destruction2D, Dad_Enemy, ...), and each object is built by the
// kind its class names. Loading checks the whole file by building it once, hidden, so that a
// file that loads is a file that builds.

#include <filesystem>
#include <memory>
#include <vector>

#include "core/LevelFile.h"
#include "core/LevelObjectKinds.h"
#include "platform/scene/Template.h"

class LevelTemplate : public Template {
 public:
  // Reads and checks `file`; nullptr when it has problems, each of them in `problems`. The mode
  // comes from the folder (Normal, Rescue), else from the map property "levelMode".
  static std::shared_ptr<const LevelTemplate> Load(const std::filesystem::path& file, const LevelObjectKinds& kinds,
                                                   std::vector<LevelProblem>& problems);

  GameObject& Instantiate(GameObject& parent) const override;

  int mode() const { return mode_; }
  const LevelFileData& data() const { return data_; }

 private:
  LevelTemplate(LevelFileData data, int mode, const LevelObjectKinds& kinds)
      : data_(std::move(data)), mode_(mode), kinds_(kinds) {}
  GameObject& Build(GameObject& parent, std::vector<LevelProblem>& problems) const;

  LevelFileData data_;
  int mode_;
  const LevelObjectKinds& kinds_;
};
