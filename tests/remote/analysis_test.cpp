// The analytics start-up: the social SDK is started once per session with advertiser tracking on.
#include <gmock/gmock.h>

#include "framework/game.h"
#include "remote/analysis.h"
#include "remote/ios_script.h"
#include "remote_fixture.h"

namespace {

using engine::Json;
using testing::ElementsAre;

class AnalysisTest : public remotetest::RemoteTest {};

TEST_F(AnalysisTest, StartsTheSocialSdkWhichActivatesTheAppOnceItIsUp) {
  UseServices(std::nullopt);
  engine::GameObject::Create("Analysis")->AddComponent<Analysis>();
  // The flag is set as soon as the component is added, without waiting for the SDK to come up.
  EXPECT_TRUE(GGame::Game::IsAnalysisInited());
  EXPECT_FALSE(engine::Services::Social().IsInitialized()) << "its start completes later";
  Frames(1);
  EXPECT_TRUE(engine::Services::Social().IsInitialized());
  EXPECT_TRUE(engine::Services::Social().AdvertiserTrackingEnabled());
  // Exactly one activation is sent, and only after the SDK has finished starting.
  EXPECT_THAT(NewEvents(), ElementsAre(Json{{"kind", "activation"}}));
  EXPECT_THAT(NewLog(), testing::Contains("social SDK initialised, app id vandrel"));
}

TEST_F(AnalysisTest, ASecondCopyDestroysItselfAndStartsNothing) {
  UseServices(std::nullopt);
  engine::GameObject::Create("Analysis")->AddComponent<Analysis>();
  Frames(1);
  // Throws away the first copy's activation, so the empty check at the end speaks for the second
  // copy alone.
  NewEvents();
  // A Ref is used because the object destroys itself, and a raw pointer could not be checked
  // afterwards.
  const engine::Ref<engine::GameObject> second = engine::GameObject::Create("Analysis 2");
  second->AddComponent<Analysis>();
  Frames(2);
  EXPECT_FALSE(second);
  EXPECT_THAT(NewEvents(), testing::IsEmpty());
}

TEST_F(AnalysisTest, ASocialSdkAlreadyUpIsToldOfTheActivationAtOnce) {
  UseServices(std::nullopt);
  engine::Services::Social().Init({}, {});
  // The start completes within this frame, so the SDK is up before Analysis is added.
  Frames(1);
  engine::GameObject::Create("Analysis")->AddComponent<Analysis>();
  // No frame passes in between, so the activation comes from adding the component itself.
  EXPECT_THAT(NewEvents(), ElementsAre(Json{{"kind", "activation"}}));
  EXPECT_TRUE(engine::Services::Social().AdvertiserTrackingEnabled());
}

TEST_F(AnalysisTest, TheConsentPromptIsNotShownOffIos) {
  engine::GameObject::Create("IOS")->AddComponent<IOSScript>();
  Frames(1);
  EXPECT_THAT(NewLog(), ElementsAre(testing::HasSubstr("not iOS")));
  // The step counts as finished although no prompt appeared, so code that waits for this flag is
  // not held up.
  EXPECT_TRUE(IOSScript::IsIDFAFinished());
}

}  // namespace
