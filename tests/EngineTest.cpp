/*
 * Pins down the rules of the small engine that the game code relies on: the order of lifecycle
 * calls, activation through parents, transforms, coroutine sequences, focus notices and loading by
 * path. Most tests attach a component that writes its calls to a journal, step the world by hand
 * and compare the journal or a counter. The journal is declared before the world because
 * destroying the world still writes to it. Several checks sit on both sides of a single frame,
 * since Start, destruction and resumed sequences all wait for one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace {

// Records every lifecycle call it receives into a shared journal.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  // Calls that come every frame or step are only counted; written to the journal they would drown
  // the single events whose order matters.
  void FixedUpdate() override { ++fixedSteps; }
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "Focus" : "Blur"); }

  int fixedSteps = 0;
  int updates = 0;
  int lateUpdates = 0;

 private:
  void Note(const std::string& what) { journal_.push_back(gameObject().name + "." + what); }
  std::vector<std::string>& journal_;
};

// Carries no behaviour: it serves as something to search for and as an owner for sequences.
class Marker : public Component {};

// A sequence whose steps append to a journal, with the game time of each step.
Sequence Steps(std::vector<std::string>& journal) {
  journal.push_back("begin");
  co_await WaitForSeconds(0.5);
  // to_string gives "0.500000", and four characters of it leave "0.50".
  journal.push_back("game 0.5 at " + std::to_string(Time::time()).substr(0, 4));
  co_await WaitForSecondsRealtime(0.25);
  journal.push_back("real 0.25");
  co_await NextFrame();
  journal.push_back("next frame");
}

Sequence Inner(std::vector<std::string>& journal) {
  journal.push_back("inner begin");
  co_await WaitForSeconds(0.1);
  journal.push_back("inner end");
}

Sequence Outer(std::vector<std::string>& journal) {
  journal.push_back("outer begin");
  // Outer stays suspended until Inner has finished, so "outer end" must follow "inner end".
  co_await Inner(journal);
  journal.push_back("outer end");
}

// Adds one tick when started and one for each frame it survives, which makes a stopped sequence
// easy to detect.
Sequence Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame();
  }
}

}  // namespace

TEST(Scene, LifecycleRunsInOrderAndDestroyEndsBehavioursAndSequences) {
  std::vector<std::string> journal;  // outlives the world: OnDestroy writes to it
  TestWorld world;
  GameObject& object = world.engine->scene().CreateObject("A");
  Recorder& recorder = object.AddComponent<Recorder>(journal);
  // Both calls happen inside AddComponent, while Start is left for the first frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));

  int ticks = 0;
  recorder.StartSequence(Forever(ticks));
  EXPECT_EQ(ticks, 1) << "a sequence runs at once up to its first wait";

  world.Frame(0.05);  // 2.5 fixed steps of 0.02 s: two run now, the half carries over
  EXPECT_EQ(journal.back(), "A.Start");
  EXPECT_EQ(recorder.fixedSteps, 2);
  EXPECT_EQ(recorder.updates, 1);
  EXPECT_EQ(recorder.lateUpdates, 1);
  world.Frame(0.01);
  // The 0.01 s carried over and this frame's 0.01 s make up one more fixed step.
  EXPECT_EQ(recorder.fixedSteps, 3);
  // One tick at the start and one for each of the two frames.
  EXPECT_EQ(ticks, 3);

  world.engine->scene().Destroy(object);
  // The object is marked as destroyed at once, although it stays in the scene until the frame
  // ends. After the next frame `object` and `recorder` no longer refer to anything.
  EXPECT_TRUE(object.isDestroyed());
  EXPECT_EQ(journal.back(), "A.Start") << "destruction waits for the end of the frame";
  world.Frame();
  EXPECT_EQ(journal.back(), "A.OnDestroy");
  EXPECT_TRUE(world.engine->scene().roots().empty());
  const int ticksAtDestroy = ticks;
  world.Frame();
  EXPECT_EQ(ticks, ticksAtDestroy);
}

TEST(Scene, ActiveInHierarchyFollowsParentsAndStopsSequences) {
  std::vector<std::string> journal;  // outlives the world: OnDestroy writes to it
  TestWorld world;
  Scene& scene = world.engine->scene();
  GameObject& parent = scene.CreateObject("P");
  GameObject& child = scene.CreateObject("C", &parent);
  Recorder& recorder = child.AddComponent<Recorder>(journal);
  int ticks = 0;
  recorder.StartSequence(Forever(ticks));
  world.Frame();

  parent.SetActive(false);
  // The child's own flag is untouched; only its effective state follows the parent.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(journal.back(), "C.OnDisable");
  const int updates = recorder.updates;
  const int ticksWhenHidden = ticks;
  world.Frame();
  EXPECT_EQ(recorder.updates, updates);
  EXPECT_EQ(ticks, ticksWhenHidden);
  EXPECT_FALSE(recorder.StartSequence(Forever(ticks))) << "an inactive object starts no sequence";

  parent.SetActive(true);
  EXPECT_EQ(journal.back(), "C.OnEnable");
  world.Frame();
  // Updates come back with the parent, unlike the sequence.
  EXPECT_EQ(recorder.updates, updates + 1);
  EXPECT_EQ(ticks, ticksWhenHidden) << "deactivation ended the sequence for good";
}

TEST(Scene, StartWaitsUntilTheObjectIsActive) {
  std::vector<std::string> journal;  // outlives the world: OnDestroy writes to it
  TestWorld world;
  GameObject& object = world.engine->scene().CreateObject("Late");
  // Switched off before the component is added: Awake still runs at once, while OnEnable and Start
  // wait for activation.
  object.SetActive(false);
  object.AddComponent<Recorder>(journal);
  world.Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Late.Awake"}));
  object.SetActive(true);
  world.Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Late.Awake", "Late.OnEnable", "Late.Start"}));
}

TEST(Scene, ComponentsAreFoundOnChildrenAndParents) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  GameObject& root = scene.CreateObject("Root");
  GameObject& middle = scene.CreateObject("Middle", &root);
  GameObject& leaf = scene.CreateObject("Leaf", &middle);
  Marker& marker = leaf.AddComponent<Marker>();
  Marker& rootMarker = root.AddComponent<Marker>();

  EXPECT_EQ(root.GetComponent<Marker>(), &rootMarker);
  EXPECT_EQ(middle.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(middle.GetComponentInChildren<Marker>(), &marker);
  EXPECT_EQ(middle.GetComponentInParent<Marker>(), &rootMarker);
  std::vector<Marker*> all;
  root.GetComponentsInChildren(all);
  // The search includes the starting object, and parents come before their children.
  EXPECT_EQ(all, (std::vector<Marker*>{&rootMarker, &marker}));

  leaf.SetActive(false);
  EXPECT_EQ(middle.GetComponentInChildren<Marker>(), nullptr);
  // Passing true brings inactive objects into the search.
  EXPECT_EQ(middle.GetComponentInChildren<Marker>(true), &marker);
  EXPECT_EQ(root.FindChild("Middle"), &middle);
  EXPECT_EQ(scene.Find("Leaf"), nullptr) << "Find skips inactive objects";
}

TEST(Transform, WorldValuesComposeThroughParentsAndSurviveReparenting) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  GameObject& parent = scene.CreateObject("P");
  parent.transform().localPosition = {10, 0};
  parent.transform().localRotation = 90;
  parent.transform().localScale = {2, 2};
  GameObject& child = scene.CreateObject("C", &parent);
  child.transform().localPosition = {1, 0};

  // Scale comes first, then rotation, then translation: (1, 0) becomes (2, 0), a 90° turn makes it
  // (0, 2), and the parent's position gives (10, 2).
  const Vector2 world1 = child.transform().position();
  EXPECT_NEAR(world1.x, 10, 1e-5);
  EXPECT_NEAR(world1.y, 2, 1e-5);
  EXPECT_FLOAT_EQ(child.transform().rotation(), 90);
  EXPECT_EQ(child.transform().lossyScale(), (Vector2{2, 2}));

  // Takes a world position and stores a local one by undoing the parent: (4, 6) - (10, 0) = (-6,
  // 6), turned back by 90° is (6, 6), and halved is (3, 3).
  child.transform().SetPosition({4, 6});
  const Vector2 world2 = child.transform().position();
  EXPECT_NEAR(world2.x, 4, 1e-5);
  EXPECT_NEAR(world2.y, 6, 1e-5);

  // Detaching keeps the world pose, so the local values become the former world ones.
  child.SetParent(nullptr);
  EXPECT_NEAR(child.transform().localPosition.x, 4, 1e-5);
  EXPECT_NEAR(child.transform().localPosition.y, 6, 1e-5);
  EXPECT_FLOAT_EQ(child.transform().localRotation, 90);
  EXPECT_EQ(scene.roots().size(), 2u);
  parent.SetParent(&child);
  child.SetParent(&parent);  // a cycle is refused
  EXPECT_EQ(child.parent(), nullptr);
}

TEST(Sequence, WaitsInGameTimeRealTimeAndFrames) {
  std::vector<std::string> journal;  // outlives the world: OnDestroy writes to it
  TestWorld world;
  GameObject& object = world.engine->scene().CreateObject("S");
  Recorder& owner = object.AddComponent<Recorder>(journal);
  // Drops the recorder's own Awake and OnEnable, leaving only the sequence's steps.
  journal.clear();
  const SequenceId id = owner.StartSequence(Steps(journal));
  EXPECT_EQ(journal, (std::vector<std::string>{"begin"}));
  EXPECT_TRUE(world.engine->scheduler().IsRunning(id));

  world.Run(0.5);
  EXPECT_EQ(journal.back(), "game 0.5 at 0.50");
  // Real-time waits go on while game time is frozen.
  Time::SetTimeScale(0);
  world.Run(0.25);
  EXPECT_EQ(journal.back(), "real 0.25");
  // The next-frame wait needs one more frame even after the real-time wait has ended, and with its
  // last step the sequence stops running.
  world.Frame();
  EXPECT_EQ(journal.back(), "next frame");
  EXPECT_FALSE(world.engine->scheduler().IsRunning(id));
}

TEST(Sequence, TimeScaleZeroFreezesGameTimeAndFixedSteps) {
  std::vector<std::string> journal;  // outlives the world: OnDestroy writes to it
  TestWorld world;
  GameObject& object = world.engine->scene().CreateObject("F");
  Recorder& recorder = object.AddComponent<Recorder>(journal);
  bool called = false;
  recorder.Invoke([&called] { called = true; }, 0.2);
  world.Frame();
  Time::SetTimeScale(0);
  const int steps = recorder.fixedSteps;
  const double gameTime = Time::time();
  // A full second of real time passes, five times the delay, yet the call stays pending because
  // its 0.2 s count in game time.
  world.Run(1.0);
  EXPECT_EQ(recorder.fixedSteps, steps);
  EXPECT_EQ(Time::time(), gameTime);
  EXPECT_GT(Time::unscaledTime(), 1.0);
  EXPECT_FALSE(called);
  Time::SetTimeScale(1);
  world.Run(0.2);
  EXPECT_TRUE(called);
}

TEST(Sequence, NestedSequencesAndEndOfFrame) {
  std::vector<std::string> journal;
  std::vector<std::string> order;  // outlives the world, as LateNote writes to it
  TestWorld world;
  GameObject& object = world.engine->scene().CreateObject("N");
  Marker& owner = object.AddComponent<Marker>();
  owner.StartSequence(Outer(journal));
  EXPECT_EQ(journal, (std::vector<std::string>{"outer begin", "inner begin"}));
  world.Run(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));

  struct LateNote : Component {
    explicit LateNote(std::vector<std::string>& o) : out(o) {}
    void LateUpdate() override { out.push_back("late update"); }
    std::vector<std::string>& out;
  };
  object.AddComponent<LateNote>(order);
  // One frame lets the new component get its first LateUpdate; clearing afterwards leaves just the
  // next frame in the list.
  world.Frame();
  order.clear();
  // The lambda takes the list as a parameter rather than capturing it. Captures live in the
  // temporary lambda object, which is gone by the time the coroutine resumes, whereas parameters
  // are kept in the coroutine's own frame.
  owner.StartSequence([](std::vector<std::string>& out) -> Sequence {
    co_await EndOfFrame();
    out.push_back("end of frame");
  }(order));
  world.Frame();
  // An end-of-frame wait resumes after LateUpdate of the same frame.
  EXPECT_EQ(order, (std::vector<std::string>{"late update", "end of frame"}));
}

TEST(Sequence, CancelInvokeAndStopSequence) {
  int calls = 0;
  int ticks = 0;
  TestWorld world;
  GameObject& object = world.engine->scene().CreateObject("I");
  Marker& owner = object.AddComponent<Marker>();
  owner.Invoke([&calls] { ++calls; }, 0.1);
  const SequenceId forever = owner.StartSequence(Forever(ticks));
  // Called before the 0.1 s are up, so the pending call never runs.
  owner.CancelInvoke();
  world.Run(0.2);
  EXPECT_EQ(calls, 0);
  EXPECT_GT(ticks, 1) << "CancelInvoke leaves other sequences running";
  owner.StopSequence(forever);
  const int stoppedAt = ticks;
  world.Frame();
  EXPECT_EQ(ticks, stoppedAt);
}

TEST(Engine, FocusNoticesReachActiveComponents) {
  std::vector<std::string> journal;  // outlives the world: OnDestroy writes to it
  TestWorld world;
  world.engine->scene().CreateObject("On").AddComponent<Recorder>(journal);
  GameObject& off = world.engine->scene().CreateObject("Off");
  off.AddComponent<Recorder>(journal);
  off.SetActive(false);
  // Removes the start-up entries, so the inactive object would show up here if a notice reached
  // it.
  journal.clear();
  world.engine->SetFocus(false);
  world.engine->SetFocus(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"On.Blur", "On.Focus"}));
}

namespace {
// Names each instance after the text of its file, so the name proves which file was loaded.
class NamedTemplate : public Template {
 public:
  explicit NamedTemplate(std::string n) : name(std::move(n)) {}
  GameObject& Instantiate(GameObject& parent) const override {
    return parent.scene().CreateObject(name, &parent);
  }
  std::string name;
};
}  // namespace

TEST(Resources, LoadsByPathCachesAndReportsClearErrors) {
  TestWorld world;
  // Number 3 is left out on purpose: counting reaches 1 and 2 and never sees 4.
  world.folder.Write("assets/levels/Normal/Level (1).tmj", "one");
  world.folder.Write("assets/levels/Normal/Level (2).tmj", "two");
  world.folder.Write("assets/levels/Normal/Level (4).tmj", "four");
  world.folder.Write("assets/levels/Normal/Broken.tmj", "");
  Resources& resources = world.engine->resources();
  int reads = 0;
  // The loader reports failure with a null template and a message, and Resources passes that
  // message on in its own error.
  resources.AddKind("levels", ".tmj", [&reads](const std::filesystem::path& file, std::string& error) {
    ++reads;
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    if (text.empty()) {
      error = "empty file";
      return std::shared_ptr<const Template>();
    }
    return std::shared_ptr<const Template>(std::make_shared<NamedTemplate>(text));
  });

  EXPECT_EQ(resources.CountNumbered("Normal/Level (", ")"), 2) << "counting stops at the first gap";

  const Resources::Loaded first = resources.Load("Normal/Level (2)");
  ASSERT_TRUE(first) << first.error;
  GameObject& holder = world.engine->scene().CreateObject("Holder");
  EXPECT_EQ(first.value->Instantiate(holder).name, "two");
  EXPECT_EQ(first.value->Instantiate(holder).parent(), &holder);
  EXPECT_TRUE(resources.Load("Normal/Level (2)"));
  // The second Load came from the cache, and counting the levels did not read any file either.
  EXPECT_EQ(reads, 1);

  struct Case {
    const char* path;
    const char* errorMentions;
  };
  // Covers a missing file, a file its loader rejects, a path that climbs out with "..", and an
  // absolute path. The last two are refused because of their form, with a different message from
  // "not found".
  for (const Case& c : {Case{"Normal/Level (3)", "not found"}, Case{"Normal/Broken", "empty file"},
                        Case{"../assets/levels/Normal/Level (1)", "not a path inside"},
                        Case{"/etc/passwd", "not a path inside"}}) {
    const Resources::Loaded loaded = resources.Load(c.path);
    EXPECT_FALSE(loaded) << c.path;
    EXPECT_NE(loaded.error.find(c.errorMentions), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find(c.path), std::string::npos) << "the error names the path: " << loaded.error;
  }
}
