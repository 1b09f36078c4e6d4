#pragma once
// The ad network simulator's presentation on the desktop: our own house ads for the game itself.
// An interstitial is a full-screen card whose close button comes after a short delay; a rewarded
// video is a card with a visible countdown, and closing it before the countdown ends is closing
// it early (no reward); the banner is a house banner in the strip the game keeps free at the
// bottom of the screen; the consent question is a small dialog with two answers.
//
// Real (unscaled) time drives the cards: game time and the pause overlay do not stop them. Each
// card covers the screen and takes every touch until it is closed. Buttons: "HouseAdClose" on the
// cards, "HouseAdConsentYes" and "HouseAdConsentNo" on the dialog.
#include "platform/ads/ad_presenter.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace engine {

class HouseAdCards : public AdPresenter {
 public:
  // Above every canvas of the game.
  static constexpr int kBannerSortingOrder = 900;
  static constexpr int kCardSortingOrder = 1000;
  static constexpr int kDialogSortingOrder = 1100;
  // The strip the game keeps free: its banner height 35 and two margins of 10, in canvas units.
  static constexpr float kBannerHeight = 55;

  void ShowFullScreen(const FullScreenAd& ad, std::function<void(bool watchedToEnd)> closed) override;
  void SetBannerShown(bool shown) override;
  void AskConsent(std::function<void(bool personalized)> answered) override;

 private:
  Ref<GameObject> banner_;
};

}  // namespace engine
