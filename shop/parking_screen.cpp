/*
 * Offers the parking look after the current one in return for a rewarded video. Start picks the
 * look, draws its picture and sign, and hides the pop-ups until OnDestroy brings them back. An
 * earned video stores the look and closes the scene after a short delay; a failed or unearned one
 * closes it at once. Declining goes through DeclineReward before the scene closes.
 */
#include "shop/parking_screen.h"

#include <algorithm>
#include <string>

#include "ads/ads.h"
#include "device/audio_manager.h"
#include "framework/content_paths.h"
#include "framework/game.h"
#include "gameplay/game_play.h"
#include "platform/animation/animator.h"
#include "platform/content/asset_store.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "remote/analytics_wrapper.h"
#include "screens/ui_manager.h"
#include "shop/screen_steps.h"
#include "skins/skin_manager.h"

using namespace engine;
using namespace shopsteps;

ENGINE_COMPONENT(ParkingScreen, "ParkingScreen") {
  RewardVideoScreen::DescribeVideoFields(t);
  t.Field("ParkingAnim", &ParkingScreen::ParkingAnim);
  t.Field("ParkingSpriteRenderer", &ParkingScreen::ParkingSpriteRenderer);
  t.Field("ParkingSignRenderer", &ParkingScreen::ParkingSignRenderer);
  t.Handler("OnClickGet", &ParkingScreen::OnClickGet);
  t.Handler("OnClickNoThank", &ParkingScreen::OnClickNoThank);
}

namespace {

void CloseScene() {
  if (GamePlay::Instance) GamePlay::Instance->CloseParkingScene();
}

void Show(const Ref<SpriteRenderer>& renderer, const std::string& path) {
  if (renderer) renderer->sprite = AssetStore::Current().Load<Sprite>(path);
}

void ShowPopups(bool shown) {
  const UIManager* ui = UIManager::Instance.Get();
  if (ui && ui->Popup) ui->Popup->gameObject().SetActive(shown);
}

}  // namespace

void ParkingScreen::Start() {
  // CurrentParking 0 offers 1 and 3 offers 4; at 4 the sum 5 is cut back to 4, so the last look is
  // offered again.
  m_parking = std::min(GGame::Game::SkinManager().CurrentParking.Value() + 1, kLastParking);
  Show(ParkingSpriteRenderer, ContentPaths::ParkingPreview(m_parking));
  Show(ParkingSignRenderer, ContentPaths::ParkingPreviewSign(m_parking));
  StartVideoScreen();
  ShowPopups(false);
}

void ParkingScreen::OnDestroy() { ShowPopups(true); }

void ParkingScreen::OnClickGet() {
  AnalyticsWrapper::PE_ParkClick(CurrentLevel());
  if (!Ads::Instance) return;
  const Ref<ParkingScreen> self(this);
  Ads::Instance->ShowRewardedVideo(
      [self](bool isShowSucc, bool isRewarded, Advertiser) {
        // The video ends later, when the screen may be gone, so self is tested before any member
        // is touched.
        if (!self) return;
        if (!Rewarded(isShowSucc, isRewarded)) {
          CloseScene();
          return;
        }
        GGame::Game::SkinManager().CurrentParking.SetValue(self->m_parking);
        PlaySound("parking_get");
        if (self->ParkingAnim) self->ParkingAnim->Play("Get");
        // Hiding the button alone is not enough: a ShowNoThankLater still waiting would switch it
        // on again.
        self->CancelNoThank();
        if (self->BtnGet) SetShown(&self->BtnGet->gameObject(), false);
        SetShown(self->BtnNoThank.Get(), false);
        self->StartRoutine(self->CloseCo());
      },
      AdPlacement::Parking);
}

Routine ParkingScreen::CloseCo() {
  co_await Wait::Seconds(kCloseDelaySeconds);
  CloseScene();
}

// CloseScene needs no screen, so it can still run from the interstitial's callback.
void ParkingScreen::OnClickNoThank() { DeclineReward(CurrentLevel(), CloseScene); }
