/*
 * Pins down the order of component callbacks from creation to destruction, by comparing the whole
 * log that recorders write into one shared vector. Most tests create objects, step a few frames
 * and compare the log after each stage. Others cover deferred destruction, Ref handles, hierarchy
 * searches, time scale and application pause. The last test needs several engines at once and so
 * builds its own instead of using the fixture.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

using namespace engine;
using namespace enginetest;
using ::testing::ElementsAre;

namespace {

// Awake runs in AddComponent, so the log is attached through a static sink first.
std::vector<std::string>* g_sink = nullptr;
class SinkRecorder : public Recorder {
 public:
  // Copies the pointer, so g_sink must be set before the component is added; with a null sink
  // nothing is recorded.
  SinkRecorder() { log = g_sink; }
};

// The log outlives the engine, which still calls OnDisable / OnDestroy while shutting down.
struct LogHolder {
  std::vector<std::string> log;
};

// LogHolder comes first among the bases, so log is built before the engine and destroyed after it.
// With the bases swapped, callbacks made during engine shutdown would write into a dead vector.
class LifecycleTest : public LogHolder, public EngineTest {
 protected:
  LifecycleTest() { g_sink = &log; }
  // This runs before the engine is torn down, but recorders that exist already keep their own copy
  // of the pointer and still log.
  ~LifecycleTest() override { g_sink = nullptr; }
};

TEST_F(LifecycleTest, OrderFromCreationToDestruction) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<SinkRecorder>();
  EXPECT_THAT(log, ElementsAre("r.Awake", "r.OnEnable"));
  Frames(2);
  EXPECT_THAT(log, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"));
  log.clear();
  Destroy(go);
  Ref<GameObject> ref(go);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  EXPECT_TRUE(log.empty());
  Frames(1);
  // Destruction waits for the end of the frame, so a component marked before the frame still gets
  // one last Update.
  EXPECT_THAT(log, ElementsAre("r.Update", "r.OnDisable", "r.OnDestroy"));
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref == nullptr);
}

TEST_F(LifecycleTest, ComponentCreatedDuringAFrameStartsInTheNext) {
  GameObject* go = GameObject::Create("spawner");
  auto* spawner = go->AddComponent<SinkRecorder>();
  spawner->label = "s";
  bool spawned = false;
  spawner->onUpdate = [&](Recorder&) {
    // Without this flag each further Update would add another child and upset the second
    // comparison.
    if (spawned) return;
    spawned = true;
    GameObject::Create("child")->AddComponent<SinkRecorder>()->label = "c";
  };
  // The child wakes inside AddComponent, in the middle of the spawner's Update, but its Start is
  // left for the next frame.
  Frames(1);
  // The label is set after AddComponent, so the spawner's own Awake still reports as "r".
  EXPECT_THAT(log, ElementsAre("r.Awake", "r.OnEnable", "s.Start", "s.Update", "r.Awake", "r.OnEnable"));
  log.clear();
  Frames(1);
  // The child's label was set after its Awake; from here on it reports as "c".
  EXPECT_THAT(log, ElementsAre("c.Start", "s.Update", "c.Update"));
}

// Makes another recorder as it first runs, as a controller loads its level in its Start.
class StartSpawner : public SinkRecorder {
 public:
  void Start() override {
    Recorder::Start();
    GameObject::Create("spawned")->AddComponent<SinkRecorder>();
  }
};

TEST_F(LifecycleTest, ComponentCreatedByAFirstRunStartsBeforeThatFramesPhysicsStep) {
  GameObject::Create("controller")->AddComponent<StartSpawner>()->label = "s";
  engine.AddHook(EnginePhase::FixedStep, [this] { log.push_back("physics"); });
  // A frame of 0.02 s holds exactly one fixed step, so "physics" is logged once. The default 1/60
  // s is shorter than a step, and the hook would not run in this frame.
  Frames(1, 0.02);
  // The second r.Start stands before physics: components made during a first run get their own
  // Start in the same round, ahead of the fixed step.
  EXPECT_THAT(log, ElementsAre("r.Awake", "r.OnEnable", "s.Start", "r.Awake", "r.OnEnable", "r.Start", "physics",
                               "s.Update", "r.Update"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenSwitchedOn) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child");
  // From here the child is inactive through its parent, though its own switch is still on, so the
  // AddComponent below does not wake it.
  child->transform().SetParent(&parent->transform());
  child->AddComponent<SinkRecorder>();
  Frames(1);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_THAT(log, ElementsAre("r.Awake", "r.OnEnable"));
  Frames(1);
  // Switching off and on between frames calls OnDisable and OnEnable at once. Awake and Start are
  // not repeated.
  parent->SetActive(false);
  parent->SetActive(true);
  Frames(1);
  EXPECT_THAT(log, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.OnDisable", "r.OnEnable",
                               "r.Update"));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButKeepsItsStart) {
  auto* r = GameObject::Create("a")->AddComponent<SinkRecorder>();
  // Disabled after Awake but before any frame, the component still has its Start to come; it runs
  // in the first frame after it is enabled again.
  r->SetEnabled(false);
  Frames(2);
  EXPECT_THAT(log, ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable"));
  r->SetEnabled(true);
  Frames(1);
  EXPECT_THAT(log, ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Start", "r.Update"));
}

TEST_F(LifecycleTest, ObjectNeverAwakeGetsNoDestroyCall) {
  GameObject* go = GameObject::Create("a");
  // Must come before AddComponent, which would otherwise call Awake at once. Without an Awake
  // there is no OnDestroy to match it.
  go->SetActive(false);
  go->AddComponent<SinkRecorder>();
  Destroy(go);
  Frames(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<SinkRecorder>();
  Ref<SinkRecorder> ref(r);
  Frames(1);
  Destroy(r);
  Destroy(&go->transform());  // refused: a transform goes with its object only
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<SinkRecorder>(), nullptr);
  EXPECT_NE(go->GetComponent<Transform>(), nullptr);
  EXPECT_EQ(log.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, DestroyingChildrenWhileIteratingThemIsSafe) {
  GameObject* parent = GameObject::Create("parent");
  std::vector<Ref<GameObject>> kids;
  for (int i = 0; i < 5; ++i) {
    GameObject* c = GameObject::Create("c" + std::to_string(i));
    c->transform().SetParent(&parent->transform());
    kids.emplace_back(c);
  }
  Transform& t = parent->transform();
  // Destroy only marks each child, so the count stays at 5 and every index is reached. If children
  // left the list at once, the loop would stop after three: the count would fall to 2 as i reached
  // 3.
  for (int i = 0; i < t.childCount(); ++i) Destroy(&t.GetChild(i)->gameObject());
  EXPECT_EQ(t.childCount(), 5);
  Frames(1);
  EXPECT_EQ(t.childCount(), 0);
  for (const auto& k : kids) EXPECT_FALSE(k);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsSubtree) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&parent->transform());
  child->AddComponent<SinkRecorder>();
  Ref<GameObject> childRef(child);
  Destroy(parent);
  // The mark reaches the whole subtree during the Destroy call, not first when the frame ends.
  EXPECT_TRUE(child->IsDestroyPending());
  const size_t before = engine.objectCount();
  Frames(1);
  EXPECT_FALSE(childRef);
  // The count was taken after Destroy but before the frame, so it still includes both parent and
  // child.
  EXPECT_EQ(engine.objectCount(), before - 2);
  EXPECT_EQ(log.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, HandleOfAReusedSlotStaysNone) {
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> old(a);
  Destroy(a);
  Frames(1);
  GameObject* b = GameObject::Create("b");  // likely takes the freed slot
  // If the slot was taken over, a handle that knew only its slot would now lead to b; the old one
  // must stay empty instead.
  EXPECT_FALSE(old);
  EXPECT_TRUE(Ref<GameObject>(b));
}

TEST_F(LifecycleTest, FindsComponentsAcrossTheHierarchy) {
  GameObject* root = GameObject::Create("root");
  GameObject* off = GameObject::Create("off");
  off->transform().SetParent(&root->transform());
  off->SetActive(false);
  auto* hidden = off->AddComponent<SinkRecorder>();
  // Searches pass over inactive objects unless the argument is true.
  EXPECT_EQ(root->GetComponentInChildren<SinkRecorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<SinkRecorder>(true), hidden);
  EXPECT_EQ(off->GetComponentInParent<Transform>(true), &off->transform());
  // The upward search begins at the component's own object, so it can find the component it was
  // called on.
  EXPECT_EQ(hidden->GetComponentInParent<SinkRecorder>(true), hidden);
  // Two transforms with the inactive object counted, root's and off's; only root's without it.
  EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 2u);
  EXPECT_EQ(root->GetComponentsInChildren<Transform>().size(), 1u);
}

TEST_F(LifecycleTest, TimeScaleAndFixedSteps) {
  struct Fixed : Component {
    int steps = 0;
    float dt = 0;
    void FixedUpdate() override {
      ++steps;
      // Inside FixedUpdate deltaTime gives the length of the fixed step, not of the frame.
      dt = Time::deltaTime();
    }
  };
  auto* f = GameObject::Create("f")->AddComponent<Fixed>();
  Frames(61);  // the first frame runs Start; 60 frames of 1/60 s hold 50 steps of 0.02 s
  EXPECT_EQ(f->steps, 50);
  EXPECT_FLOAT_EQ(f->dt, 0.02f);
  EXPECT_NEAR(Time::time(), 61.0 / 60.0, 1e-6);
  Time::SetTimeScale(0);
  // At scale 0 no fixed steps run and scaled time stands still, while unscaled time and the frame
  // count go on from 61 to 91.
  Frames(30);
  EXPECT_EQ(f->steps, 50);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledTime(), 91.0 / 60.0, 1e-6);
  EXPECT_EQ(Time::frameCount(), 91u);
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponents) {
  struct Pausable : Component {
    std::vector<bool> calls;
    void OnApplicationPause(bool p) override { calls.push_back(p); }
  };
  auto* p = GameObject::Create("p")->AddComponent<Pausable>();
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_THAT(p->calls, ElementsAre(true, false));
}

}  // namespace

// Three engines are built in turn and marked 1, 2 and 3, then the middle one is destroyed first.
// It is current during its own teardown, so the Reporter reads 2, and afterwards 3 is current
// again. When the third goes, the chain must lead to 1 and not to the engine already gone.
TEST(EngineChainTest, AnEngineThatGoesOutOfOrderLeavesTheOthersCurrent) {
  struct Marker : EngineModule {
    explicit Marker(Engine&) {}
    int value = 0;
  };
  struct Reporter : Component {
    int* seen = nullptr;
    void OnDestroy() override { *seen = Engine::Current().GetModule<Marker>().value; }
  };
  auto outer = std::make_unique<Engine>();
  outer->GetModule<Marker>().value = 1;
  auto first = std::make_unique<Engine>();
  first->GetModule<Marker>().value = 2;
  // Written from OnDestroy while the first engine is torn down, so it has to outlive that engine.
  int seenOnDestroy = 0;
  GameObject::Create("r")->AddComponent<Reporter>()->seen = &seenOnDestroy;
  auto second = std::make_unique<Engine>();
  second->GetModule<Marker>().value = 3;

  first.reset();  // not the current one
  EXPECT_EQ(seenOnDestroy, 2) << "its objects go while it is their current engine";
  EXPECT_EQ(Engine::Current().GetModule<Marker>().value, 3);
  second.reset();
  EXPECT_EQ(Engine::Current().GetModule<Marker>().value, 1) << "the chain skips the engine that went first";
}
