/*
 * Turns level file data into a tree of scene objects. Load reads the file, settles the mode and
 * makes a trial build; Instantiate runs the same Build under the real parent, so both follow one
 * path. Build works in a fixed order: layer holders, objects, links, then the root's level map,
 * each step relying on the ones before. A template keeps only a reference to its kinds, so they
 * must outlive it.
 */
#include "core/LevelTemplate.h"

#include "core/LevelMode.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

// The mode of a file in the levels folder is its folder's; elsewhere the map says.
int ModeOf(const LevelFileData& data, std::vector<LevelProblem>& problems) {
  const std::string folder = data.file.parent_path().filename().string();
  if (folder == "Normal") return kLevelModeNormal;
  if (folder == "Rescue") return kLevelModeRescue;
  const auto property = data.properties.find("levelMode");
  if (property == data.properties.end()) return kLevelModeNormal;
  const long long* mode = std::get_if<long long>(&property->second);
  // Only an integer 0 or 1 passes; 2 or a float 1.0 is reported. The fallback mode merely lets the
  // check go on to find more problems, as Load then returns nullptr.
  if (!mode || (*mode != kLevelModeNormal && *mode != kLevelModeRescue)) {
    problems.push_back({data.file, {}, 0, "map property \"levelMode\" must be the int 0 (normal) or 1 (rescue)"});
    return kLevelModeNormal;
  }
  return static_cast<int>(*mode);
}

// The map's own properties, read like an object's.
LevelFileObject MapAsObject(const LevelFileData& data) {
  LevelFileObject map;
  map.name = "map";
  map.properties = data.properties;
  // ModeOf has read this one already; left in, it could be reported as unknown.
  map.properties.erase("levelMode");
  return map;
}

}  // namespace

std::shared_ptr<const LevelTemplate> LevelTemplate::Load(const std::filesystem::path& file,
                                                         const LevelObjectKinds& kinds,
                                                         std::vector<LevelProblem>& problems) {
  // The caller's list may already hold problems, so only its growth counts: 2 before and 2 after
  // means this file passed.
  const size_t problemsBefore = problems.size();
  std::optional<LevelFileData> data = ReadLevelFile(file, Engine::Current().resources().assetsFolder(), problems);
  if (!data) return nullptr;
  const int mode = ModeOf(*data, problems);
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<const LevelTemplate> level(new LevelTemplate(std::move(*data), mode, kinds));

  // The check build sits under an inactive holder, so nothing of it plays, and goes at once.
  Scene& scene = Engine::Current().scene();
  GameObject& holder = scene.CreateObject("level check");
  holder.SetActive(false);
  level->Build(holder, problems);
  scene.Destroy(holder);
  return problems.size() == problemsBefore ? level : nullptr;
}

GameObject& LevelTemplate::Instantiate(GameObject& parent) const {
  std::vector<LevelProblem> problems;
  GameObject& root = Build(parent, problems);
  // Problems found here are only logged, and the level is still returned.
  for (const LevelProblem& problem : problems) Log::Warning("{}", problem.ToString());
  return root;
}

GameObject& LevelTemplate::Build(GameObject& parent, std::vector<LevelProblem>& problems) const {
  Scene& scene = parent.scene();
  GameObject& root = scene.CreateObject(data_.file.stem().string(), &parent);
  LevelBuild build{data_, problems, {}, {}};

  std::map<std::string, GameObject*> holders;
  for (const std::string& layer : data_.layers) holders[layer] = &scene.CreateObject(layer, &root);

  for (const LevelFileObject& source : data_.objects) {
    const LevelObjectKind* kind = source.className.empty() ? nullptr : kinds_.Find(source.className);
    if (!source.className.empty() && !kind) {
      build.Problem(source, "unknown class \"" + source.className + "\"");
      // No object is made, so a link that looks this one up gets nullptr.
      continue;
    }
    // The lookup throws for a layer that is not in the file's layer list, so each object's layer
    // must be listed there.
    GameObject& object = scene.CreateObject(source.name, holders.at(source.layer));
    object.transform().localPosition = source.position;
    object.transform().localRotation = source.rotation;
    // Recorded before the kind runs and for markers too, so both can be found by id.
    build.objects[source.id] = &object;
    // Objects without a class are markers (such as PlayerPosition) that other kinds read.
    if (!kind) continue;
    ObjectProperties properties(data_, source, problems);
    kind->build(object, source, properties, build);
    // Must follow the build, which marks the names it asks for. The reader dies with this loop
    // pass, so links must not keep a reference to it.
    properties.ReportUnknown();
  }
  // A link must not add further links: growing the vector would invalidate this loop.
  for (auto& link : build.links) link(build);

  const LevelFileObject map = MapAsObject(data_);
  ObjectProperties mapProperties(data_, map, problems);
  // Comes last so that the map's properties can refer to built objects. Links added here would not
  // run.
  if (kinds_.buildRoot()) kinds_.buildRoot()(root, mode_, mapProperties, build);
  mapProperties.ReportUnknown();
  return root;
}
