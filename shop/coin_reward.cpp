/*
 * Offers the coins for a rewarded video and closes the scene afterwards. A rewarded video starts
 * FlyCoinsCo, which pays, and the end event of the flying coins calls CoinFlyEnd, which closes. An
 * unrewarded video closes at once without paying.
 */
#include "shop/coin_reward.h"

#include <algorithm>
#include <string>

#include "ads/ads.h"
#include "device/audio_manager.h"
#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "platform/animation/animator.h"
#include "platform/core/clone.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "presentation/auto_desactive.h"
#include "remote/analytics_wrapper.h"
#include "screens/coin_ui.h"
#include "screens/ui_manager.h"
#include "shop/screen_steps.h"

using namespace engine;
using namespace shopsteps;

ENGINE_COMPONENT(CoinReward, "CoinReward") {
  t.Field("TopCanvas", &CoinReward::TopCanvas);
  RewardVideoScreen::DescribeVideoFields(t);
  t.Field("Num", &CoinReward::Num);
  t.Field("FlyCoins", &CoinReward::FlyCoins);
  t.Field("BigCoin", &CoinReward::BigCoin);
  t.Field("TouchMask", &CoinReward::TouchMask);
  t.Field("FlyCoinEvent", &CoinReward::FlyCoinEvent);
  t.Handler("OnClickGet", &CoinReward::OnClickGet);
  t.Handler("OnClickNoThank", &CoinReward::OnClickNoThank);
}

namespace {

void CloseScene() {
  if (GamePlay::Instance) GamePlay::Instance->CloseCoinRewardScene();
}

}  // namespace

void CoinReward::Start() {
  const GamePlay* game = GamePlay::Instance.Get();
  // No game, no level or no coins eaten all count as 1, so 0 coins pay 5 and 12 pay 60.
  m_num = std::max(game && game->Level ? game->Level->GetEatCoins() : 0, 1);
  if (Num) Num->SetText("+" + std::to_string(Reward()));
  SetShown(TouchMask.Get(), false);
  if (FlyCoins) SetShown(&FlyCoins->gameObject(), false);
  // The callback holds a plain this, so OnDestroy must unsubscribe with the token kept here.
  if (FlyCoinEvent) m_flyEndToken = FlyCoinEvent->onAnimFinished.Subscribe([this] { CoinFlyEnd(); });
  StartVideoScreen();
  const UIManager* ui = UIManager::Instance.Get();
  // The counter is a copy of the manager's coin display placed under this screen's canvas;
  // CoinFlyEnd destroys it.
  if (ui && ui->CoinUi && TopCanvas) m_coinui = Instantiate(ui->CoinUi->gameObject(), TopCanvas.Get());
}

void CoinReward::OnDestroy() {
  if (FlyCoinEvent) FlyCoinEvent->onAnimFinished.Unsubscribe(m_flyEndToken);
}

void CoinReward::OnClickGet() {
  AnalyticsWrapper::PE_GoldClick(CurrentLevel(), true);
  if (!Ads::Instance) return;
  // The video reports back later. Through this reference the callback sees that the screen is gone
  // and does nothing.
  const Ref<CoinReward> self(this);
  Ads::Instance->ShowRewardedVideo(
      [self](bool isShowSucc, bool isRewarded, Advertiser) {
        if (!self) return;
        if (!Rewarded(isShowSucc, isRewarded)) {
          self->NextLevel();
          return;
        }
        // The mask stays up until CoinFlyEnd, while the coins fly.
        SetShown(self->TouchMask.Get(), true);
        self->StartRoutine(self->FlyCoinsCo());
      },
      AdPlacement::CoinReward);
}

Routine CoinReward::FlyCoinsCo() {
  co_await Wait::Seconds(0.2f);
  if (Num) SetShown(&Num->gameObject(), false);
  if (BigCoin) BigCoin->Play("Get");
  co_await Wait::Seconds(0.5f);
  if (FlyCoins) SetShown(&FlyCoins->gameObject(), true);
  co_await Wait::Seconds(0.9f);
  // The waits add up to 1.6 s before payment, while closing hangs on the clip's end event; changes
  // to either timing must keep the payment first.
  IntAttrValue& coins = GGame::Game::User().Coins;
  // The balance is read only now, so a change made during the waits is kept.
  coins.SetValue(coins.Value() + Reward());
  PlaySound("coin_reward_open");
}

void CoinReward::CoinFlyEnd() {
  SetShown(TouchMask.Get(), false);
  if (m_coinui) Destroy(m_coinui.Get());
  NextLevel();
}

void CoinReward::OnClickNoThank() {
  const int level = CurrentLevel();
  AnalyticsWrapper::PE_GoldClick(level, false);
  // CloseScene is handed over as the step to take after declining, not called here.
  DeclineReward(level, CloseScene);
}

void CoinReward::NextLevel() { CloseScene(); }
