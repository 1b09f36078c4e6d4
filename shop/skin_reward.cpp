/*
 * Runs a pop-up that trades a rewarded video for one skin and then goes on to the next level.
 * Setup supplies the skin; after the video, OnClickUse starts the coroutine that fits the outcome,
 * while cancelling ends the offer at once. The paths that close the pop-up reset the saved offer
 * first and finish in Close.
 */
#include "shop/skin_reward.h"

#include <string>

#include "ads/ads.h"
#include "framework/content_paths.h"
#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/game_play.h"
#include "platform/content/asset_store.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "remote/analytics_wrapper.h"
#include "shop/reward_video.h"
#include "shop/screen_steps.h"
#include "skins/skin_manager.h"

using namespace engine;
using namespace shopsteps;

ENGINE_COMPONENT(SkinReward, "SkinReward") {
  t.Field("LevelText", &SkinReward::LevelText);
  t.Field("Icon", &SkinReward::Icon);
  t.Field("BtnCancel", &SkinReward::BtnCancel);
  t.Field("NetworkFail", &SkinReward::NetworkFail);
  t.Field("NextShowSuccScreen", &SkinReward::NextShowSuccScreen);
  t.Handler("OnClickUse", &SkinReward::OnClickUse);
  t.Handler("OnClickCancel", &SkinReward::OnClickCancel);
}

namespace {

// The offer is spent, whatever came of it.
void ForgetOffer() { GGame::Game::User().SkinRewardToPlayed.SetValue(-1); }

}  // namespace

void SkinReward::Start() {
  if (LevelText) LevelText->SetText("Level " + std::to_string(CurrentLevel()) + " Passed!");
  if (BtnCancel) BtnCancel->SetActive(false);
  StartRoutine(ShowCancelBtn());
}

Routine SkinReward::ShowCancelBtn() {
  co_await Wait::Seconds(kCancelDelaySeconds);
  if (BtnCancel) BtnCancel->SetActive(true);
}

// skinId picks both the picture shown now and the skin DoUseDelay unlocks later.
void SkinReward::Setup(int skinId) {
  m_skinId = skinId;
  if (Icon) Icon->SetSprite(AssetStore::Current().Load<Sprite>(ContentPaths::SkinRewardPicture(skinId)));
}

void SkinReward::OnClickUse() {
  // Read once at the click, so the event and the callback name the same level.
  const int level = CurrentLevel();
  AnalyticsWrapper::PE_SkinRewardClick(true, level);
  if (!Ads::Instance) return;
  const Ref<SkinReward> self(this);
  Ads::Instance->ShowRewardedVideo(
      [self, level](bool isShowSucc, bool isRewarded, Advertiser) {
        // Noted before the test of self, so it is recorded even when the pop-up is gone, and
        // whether or not the video was shown.
        if (Ads::Instance) Ads::Instance->LastRewardVideoLevel = level;
        if (!self) return;
        // An earned video grants the skin, one shown but not earned closes without it, and one
        // that could not be shown leaves the pop-up open with the offer kept.
        if (Rewarded(isShowSucc, isRewarded)) {
          self->StartRoutine(self->DoUseDelay());
        } else if (isShowSucc) {
          self->StartRoutine(self->DoUseFailDelay());
        } else if (self->NetworkFail) {
          self->NetworkFail->SetActive(true);
        }
      },
      AdPlacement::SkinReward);
}

Routine SkinReward::DoUseDelay() {
  co_await Wait::RealSeconds(kUseDelaySeconds);
  ForgetOffer();
  SkinManager& skins = GGame::Game::SkinManager();
  skins.UnlockSkin(m_skinId);
  skins.CurrentSkinId.SetValue(m_skinId);
  User& user = GGame::Game::User();
  user.LastSkinRewardLevel.SetValue(user.LevelNum());
  AnalyticsWrapper::RE_VideoSkin();
  // CurrentLevel is read here, before Close asks for the next level.
  AnalyticsWrapper::PE_SKinRewardGet(CurrentLevel());
  Close();
}

Routine SkinReward::DoUseFailDelay() {
  co_await Wait::RealSeconds(kUseFailDelaySeconds);
  ForgetOffer();
  Close();
}

void SkinReward::OnClickCancel() {
  ForgetOffer();
  AnalyticsWrapper::PE_SkinRewardClick(false, CurrentLevel());
  Close();
}

void SkinReward::Close() {
  Destroy(&gameObject());
  if (GamePlay::Instance) GamePlay::Instance->NextLevel();
}
