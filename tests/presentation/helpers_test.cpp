/*
 * Exercises the small presentation helpers on a bare engine session: walking a hierarchy, driving
 * particles, vector and colour arithmetic, circular list steps, timed removal, fades and notch
 * detection. Objects come from Child, and anything that needs time moves forward through Frames,
 * which steps the engine by a chosen interval. Timed tests therefore depend on frame counts and
 * not on the real clock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <list>

#include "platform/animation/animation.h"
#include "platform/camera/screen.h"
#include "platform/core/engine.h"
#include "platform/core/system_info.h"
#include "platform/render/particle_system.h"
#include "platform/ui/canvas_group.h"
#include "presentation/auto_desactive.h"
#include "presentation/cutils.h"
#include "presentation/device_util.h"
#include "presentation/engine_extension.h"
#include "presentation/transform_extension.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

class HelpersTest : public ::testing::Test {
 protected:
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // A null parent leaves the object at the top of the scene.
  GameObject* Child(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform().SetParent(&parent->transform(), false);
    return go;
  }
  // A new fixture object is built for each test, so no scene objects carry over from one test to
  // the next.
  Engine engine;
};

// The order matches a walk that pops from a stack: A and B are pushed, B is popped first, then A,
// which pushes a1. The starting transform itself is part of the result.
TEST_F(HelpersTest, AllChildrenComeLastChildFirstEachSubtreeWhole) {
  GameObject* root = Child("root", nullptr);
  GameObject* a = Child("A", root);
  Child("a1", a);
  Child("B", root);
  std::vector<std::string> names;
  for (Transform* t : TransformExtension::GetAllChildren(root->transform())) names.push_back(t->gameObject().name());
  EXPECT_THAT(names, ElementsAre("root", "B", "A", "a1"));
}

TEST_F(HelpersTest, ParticleHelpersReachDirectChildrenOrTheWholeSubtree) {
  GameObject* root = Child("root", nullptr);
  auto* own = root->AddComponent<ParticleSystem>();
  GameObject* kid = Child("kid", root);
  auto* direct = kid->AddComponent<ParticleSystem>();
  auto* deep = Child("deep", kid)->AddComponent<ParticleSystem>();
  GameObject* plain = Child("plain", root);
  // Puts the three systems into a known stopped state, so that isPlaying afterwards shows only
  // what the helper did.
  for (ParticleSystem* p : {own, direct, deep}) {
    p->Stop();
    p->Clear();
  }
  // Only "kid" is reached: neither the root's own system nor the one two levels down starts.
  EngineExtension::PlayParticle(root->transform());
  EXPECT_FALSE(own->isPlaying());
  EXPECT_TRUE(direct->isPlaying());
  EXPECT_FALSE(deep->isPlaying());
  EngineExtension::StopParticle(root->transform());
  EXPECT_FALSE(direct->isPlaying());

  // Scaling goes through the whole subtree, unlike playing, but sets the scale only where a
  // particle system sits, so "plain" keeps 1.
  EngineExtension::ScaleParticle(root->transform(), 2);
  EXPECT_EQ(root->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(deep->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(plain->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(HelpersTest, VectorAndColourHelpers) {
  // The angle is in degrees and turns x towards y. The result is compared with a tolerance because
  // the cosine of 90 degrees is not exactly 0 in floating point.
  const Vector2 r = EngineExtension::Rotate({1, 0}, 90);
  EXPECT_NEAR(r.x, 0, 1e-6f);
  EXPECT_NEAR(r.y, 1, 1e-6f);
  EXPECT_EQ(EngineExtension::XZ({1, 2, 3}), Vector2(1, 3));
  EXPECT_EQ(EngineExtension::UpdateXZ({1, 2, 3}, 7, 8), Vector3(7, 2, 8));
  EXPECT_EQ(EngineExtension::Multiply({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
  EXPECT_EQ(EngineExtension::SetAlpha(Color(1, 0, 0, 1), 0.25f), Color(1, 0, 0, 0.25f));
}

TEST_F(HelpersTest, LinkedListStepsWrapAround) {
  std::list<int> list{1, 2, 3};
  EXPECT_EQ(*CUtils::Next(list, std::prev(list.end())), 1);
  EXPECT_EQ(*CUtils::Previous(list, list.begin()), 3);
  EXPECT_EQ(*CUtils::Next(list, list.begin()), 2);
  std::list<int> one{9};
  // In a list of one, the element is its own neighbour on both sides.
  EXPECT_EQ(CUtils::Next(one, one.begin()), one.begin());
  EXPECT_EQ(CUtils::Previous(one, one.begin()), one.begin());
}

TEST_F(HelpersTest, AutoDesactiveOnRealTimeRunsWhilePausedAndOnGameTimeWaits) {
  GameObject* real = Child("real", nullptr);
  auto* r = real->AddComponent<AutoDesactive>();
  r->IgnoreTimeScale = true;
  r->Delay = 0.5f;
  GameObject* game = Child("game", nullptr);
  game->AddComponent<AutoDesactive>()->Delay = 0.5f;
  // The objects remove themselves, so they are watched through Ref, which turns false once its
  // object is gone. A raw pointer would dangle.
  Ref<GameObject> realRef(real), gameRef(game);
  r->Init();
  game->GetComponent<AutoDesactive>()->Init();
  Time::SetTimeScale(0);
  // 40 frames are about 0.67 s of real time, past the 0.5 s delay, while game time stands still at
  // scale 0.
  Frames(40);
  EXPECT_FALSE(realRef);
  EXPECT_TRUE(gameRef);
  Time::SetTimeScale(1);
  // 30 frames come to 0.5 s, and one more makes sure the delay has passed despite rounding.
  Frames(31);
  EXPECT_FALSE(gameRef);
}

TEST_F(HelpersTest, AutoDestroyAndDismissals) {
  GameObject* timed = Child("timed", nullptr);
  timed->AddComponent<AutoDestroy>();  // 0.3 s after its first run
  GameObject* hidden = Child("hidden", nullptr);
  hidden->AddComponent<AutoDesactive>()->DismissWhenInvisible = true;
  GameObject* anim = Child("anim", nullptr);
  anim->AddComponent<AutoDesactive>()->DismissByAnimEvent = true;
  Ref<GameObject> t(timed), h(hidden), a(anim);
  // 17 frames are about 0.28 s, just short of 0.3 s. The next three bring it to about 0.33 s.
  Frames(17);
  EXPECT_TRUE(t);
  Frames(3);
  EXPECT_FALSE(t);
  hidden->SetActive(false);
  anim->GetComponent<AutoDesactive>()->OnAnimationPlayFinished(7);
  Frames(1);
  EXPECT_FALSE(h);
  EXPECT_FALSE(a);
}

TEST_F(HelpersTest, AFadeLandsExactlyOnItsTarget) {
  GameObject* go = Child("group", nullptr);
  auto* group = go->AddComponent<CanvasGroup>();
  group->SetAlpha(1);
  // An empty component that only serves to run the fade routines.
  struct Host : Component {};
  auto* host = go->AddComponent<Host>();
  // 0.5 s is not a whole number of steps of 0.07 or 0.2, so the last step overshoots and the fade
  // has to stop on the target itself.
  for (double dt : {1.0 / 60, 0.07, 0.2}) {
    group->SetAlpha(1);
    host->StartRoutine(CUtils::FadeOut(*group, 0, 0.5f));
    // Whole steps in 0.5 s plus three spare ones: for 0.2 that is 2 + 3 = 5 frames, or 1 s.
    Frames(static_cast<int>(0.5 / dt) + 3, dt);
    EXPECT_EQ(group->alpha(), 0.0f) << dt;
  }
  host->StartRoutine(CUtils::FadeIn(*group, 0.75f, 0));  // no duration: at once, at the frame's end
  Frames(1);
  EXPECT_EQ(group->alpha(), 0.75f);
}

TEST_F(HelpersTest, NotchedScreensAreRecognised) {
  struct Case {
    const char* model;
    int w, h;
    bool notched;
  };
  // Some models count by name whatever the screen size. "Pixel" is recognised by its proportions
  // in either orientation, and 720 × 1560 is close to 1125 × 2436 (about 2.17). The last row has
  // the size of the second, yet its model makes it false.
  const Case cases[] = {{"iPhone10,3", 1080, 1920, true}, {"iPhone11,8", 828, 1792, true},
                        {"Pixel", 1125, 2436, true},      {"Pixel", 2436, 1125, true},
                        {"Pixel", 720, 1560, true},       {"Pixel", 1080, 1920, false},
                        {"iPhone12,1", 828, 1792, false}};
  for (const Case& c : cases) {
    SystemInfo::SetDeviceModel(c.model);
    Screen::SetSize(c.w, c.h);
    EXPECT_EQ(DeviceUtil::IsIphoneXDevice(), c.notched) << c.model << " " << c.w << "x" << c.h;
  }
  // The loop ends on a phone model, so a neutral one is set before the test finishes.
  SystemInfo::SetDeviceModel("Desktop");
}

}  // namespace
