/*
 * Shows the user's coin count and plays or stops the animations of the icon and the number. The
 * count follows a subscription held from Start to OnDestroy, and SetNum also resizes the counter.
 */
#include "screens/coin_ui.h"

#include <algorithm>
#include <string>

#include "framework/game.h"
#include "framework/user.h"
#include "platform/animation/animation.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "presentation/engine_extension.h"

ENGINE_COMPONENT(CoinUI, "CoinUI") {
  t.Field("Icon", &CoinUI::Icon);
  t.Field("Num", &CoinUI::Num);
  t.Field("CoinNum", &CoinUI::CoinNum);
}

namespace {

// The counter's width: one digit fits 160 units, each further character adds 20.
constexpr float kBaseWidth = 160;
constexpr float kWidthPerCharacter = 20;

void StopAtStart(engine::Animation& anim) {
  anim.Stop();
  // Rewinds before disabling, so the object rests in the animation's first pose.
  EngineExtension::MoveToNormalizedTime(anim, 0);
  anim.SetEnabled(false);
  anim.Stop();
}

}  // namespace

void CoinUI::Start() {
  User& user = GGame::Game::User();
  // The subscription reports changes only, so the present count is shown first.
  SetNum(user.Coins.Value());
  m_coinsListener = user.Coins.onChanged.Subscribe([this](const int& coins) { SetNum(coins); });
  StopIconAnim();
}

void CoinUI::OnDestroy() {
  // The callback holds this object's pointer, so it must be removed before the object goes; 0
  // means no subscription.
  if (m_coinsListener) GGame::Game::User().Coins.onChanged.Unsubscribe(m_coinsListener);
  m_coinsListener = 0;
}

void CoinUI::SetNum(int num) {
  if (!CoinNum) return;
  std::string text = std::to_string(num);
  if (auto* rect = CoinNum->rectTransform()) {
    // For 1250 the width is 3 * 20 + 160 = 220; the height is kept.
    const float width = static_cast<float>(std::max(static_cast<int>(text.size()) - 1, 0)) * kWidthPerCharacter + kBaseWidth;
    rect->SetSizeDelta({width, rect->sizeDelta().y});
  }
  CoinNum->SetText(std::move(text));
}

void CoinUI::PlayIconAnim() {
  if (Icon) EngineExtension::PlayFromStart(*Icon);
}

void CoinUI::PlayNumAnim() {
  if (Num) EngineExtension::PlayFromStart(*Num);
}

void CoinUI::StopIconAnim() {
  if (Icon) StopAtStart(*Icon);
}

void CoinUI::StopNumAnim() {
  if (Num) StopAtStart(*Num);
}
