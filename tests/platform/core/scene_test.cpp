/*
 * Checks how scenes are loaded, added and unloaded, with a source callback that builds them in
 * code. LoadScene and LoadSceneAdditive take effect when the frame ends, so those tests step a
 * frame before they look, while LoadSceneNow reports its result at once. Tracker counts wakes and
 * destructions to show which objects came and went.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class Tracker : public Component {
 public:
  // Static, so the counts outlast the components and carry over between tests; the fixture resets
  // them.
  static inline int awakes = 0, destroys = 0;
  void Awake() override { ++awakes; }
  void OnDestroy() override { ++destroys; }
};

// Scenes built in code: each holds one object named after the scene.
class SceneTest : public EngineTest {
 protected:
  SceneTest() {
    Tracker::awakes = Tracker::destroys = 0;
    // The source fills the scene it is given. Returning false means there is no scene of that
    // name.
    engine.scenes().SetSceneSource([this](const std::string& name, Scene& scene) {
      if (name == "Missing") return false;
      GameObject* go = GameObject::Create(name + "Root", &scene);
      go->AddComponent<Tracker>();
      // Read right after AddComponent, which would have raised the count already if waking were
      // not held back during the build.
      awakeAtBuild = Tracker::awakes;
      return true;
    });
  }
  // Starts at -1, so the check for 0 also fails if the source was not run.
  int awakeAtBuild = -1;
  SceneManager& scenes() { return engine.scenes(); }
};

TEST_F(SceneTest, LoadReplacesAllButWhatIsKept) {
  GameObject* kept = GameObject::Create("kept");
  KeepAcrossSceneLoads(kept);
  Ref<GameObject> plain(GameObject::Create("plain"));
  scenes().LoadScene("Main");
  EXPECT_EQ(scenes().GetSceneByName("Main"), nullptr);  // at the end of the frame
  Frames(1);
  ASSERT_NE(scenes().GetSceneByName("Main"), nullptr);
  EXPECT_EQ(scenes().GetActiveScene()->name(), "Main");
  EXPECT_FALSE(plain);
  EXPECT_TRUE(Ref<GameObject>(kept));
  EXPECT_EQ(awakeAtBuild, 0);  // objects wake once the whole scene is built
  EXPECT_EQ(Tracker::awakes, 1);
  // A new object belongs to the active scene.
  EXPECT_EQ(GameObject::Create("new")->scene(), scenes().GetActiveScene());
}

TEST_F(SceneTest, AdditiveLoadAndBackgroundUnload) {
  ASSERT_TRUE(scenes().LoadSceneNow("Main", false));
  scenes().LoadSceneAdditive("Skin");
  Frames(1);
  Scene* skin = scenes().GetSceneByName("Skin");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(scenes().GetActiveScene()->name(), "Main");
  Ref<GameObject> skinRoot(skin->rootObjects().front());
  // Asked for during a frame, the unload completes at the end of the next one.
  struct Unloader : Component {
    bool asked = false;
    void Update() override {
      // The flag keeps this to a single request, made in the first frame's Update.
      if (!asked) Engine::Current().scenes().UnloadSceneAsync("Skin");
      asked = true;
    }
  };
  GameObject::Create("unloader")->AddComponent<Unloader>();
  Frames(1);  // the frame that asks
  EXPECT_TRUE(skinRoot);
  Frames(1);
  EXPECT_FALSE(skinRoot);
  EXPECT_EQ(scenes().GetSceneByName("Skin"), nullptr);
  // Main has a Tracker as well, so a count of one shows that only Skin's object went.
  EXPECT_EQ(Tracker::destroys, 1);
  EXPECT_NE(scenes().GetSceneByName("Main"), nullptr);
}

TEST_F(SceneTest, MissingSceneChangesNothing) {
  ASSERT_TRUE(scenes().LoadSceneNow("Main", false));
  // The failed load must be noticed before anything is torn down: Main stays active and its
  // Tracker is not destroyed.
  EXPECT_FALSE(scenes().LoadSceneNow("Missing", false));
  EXPECT_EQ(scenes().GetActiveScene()->name(), "Main");
  EXPECT_EQ(scenes().GetSceneByName("Missing"), nullptr);
  EXPECT_EQ(Tracker::destroys, 0);
}

TEST_F(SceneTest, ChildrenFollowTheirParentsScene) {
  ASSERT_TRUE(scenes().LoadSceneNow("Main", false));
  scenes().LoadSceneAdditive("Skin");
  Frames(1);
  GameObject* inSkin = scenes().GetSceneByName("Skin")->rootObjects().front();
  // Created in the active scene, Main; taking a parent in Skin moves it there.
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&inSkin->transform());
  EXPECT_EQ(child->scene()->name(), "Skin");
}

}  // namespace
