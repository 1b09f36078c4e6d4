/*
 * Keeps one placeholder strip alive across scene loads and sizes it from the settings asset. The
 * first copy to wake becomes Instance; Start, and later ResetSize calls, schedule UpdateSize for
 * the next frame.
 */
#include "ads/ui_banner.h"

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "remote/third_part_asset.h"

ENGINE_COMPONENT(UIBanner, "UIBanner") {
  t.Field("BannerCanvas", &UIBanner::BannerCanvas);
  t.Field("Banner", &UIBanner::Banner);
}

namespace {
constexpr float kPlaceholderBannerHeight = 35;
}  // namespace

void UIBanner::Awake() {
  if (Instance) {
    if (BannerCanvas) engine::Destroy(BannerCanvas.Get());
    return;
  }
  Instance = this;
  if (BannerCanvas) engine::KeepAcrossSceneLoads(BannerCanvas.Get());
}

void UIBanner::Start() {
  // A second copy must not touch the shared asset's height.
  if (Instance.Get() != this) return;
  if (ThirdPartAsset* asset = ThirdPartAsset::Instance.Get()) asset->BannerHeight = kPlaceholderBannerHeight;
  ResetSize();
}

void UIBanner::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void UIBanner::Show() {
  if (Banner) Banner->gameObject().SetActive(true);
}

void UIBanner::Hide() {
  if (Banner) Banner->gameObject().SetActive(false);
}

void UIBanner::ResetSize() {
  if (!Banner || !Banner->gameObject().activeInHierarchy()) return;
  // Replaces a sizing still pending, so several calls in one frame size the strip once.
  if (m_resize) StopRoutine(m_resize);
  m_resize = StartRoutine(ResetSizeCo());
}

engine::Routine UIBanner::ResetSizeCo() {
  co_await engine::Wait::NextFrame();
  UpdateSize();
}

void UIBanner::UpdateSize() {
  const ThirdPartAsset* asset = ThirdPartAsset::Instance.Get();
  if (!Banner || !asset) return;
  const float h = asset->BannerHeight + (asset->BannerTopMargin + asset->BannerBottomMargin);
  // The height with the current anchors: what the anchors stretch, plus sizeDelta.
  const float anchoredPart = Banner->rect().height - Banner->sizeDelta().y;
  // With a height of 35 and margins of 5 and 5, h is 45; if the anchors stretch 10 of it,
  // sizeDelta.y becomes 35.
  Banner->SetSizeDelta({Banner->sizeDelta().x, h - anchoredPart});
  // Half the height up, which puts a strip with a centred pivot on its bottom anchor.
  Banner->SetAnchoredPosition({0, h * 0.5f});
}
