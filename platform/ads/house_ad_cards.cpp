/*
 * Builds the full-screen ad cards, the bottom banner and the consent dialog entirely from code,
 * and hands the player's answer back through a callback. ShowFullScreen puts a HouseAdCard
 * component on a fresh canvas, fills its fields, and from then on the component's Update drives
 * the countdown until the close button calls Close. A card and the dialog each report at most
 * once, because the stored callback is emptied before it is called. The banner has no callback;
 * banner_ alone remembers whether it is up.
 */
#include "platform/ads/house_ad_cards.h"

#include <cmath>
#include <memory>

#include "platform/ads/house_ad_art.h"
#include "platform/core/engine.h"
#include "platform/core/strings.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

using namespace house_ad;

const Color kBackdrop{0.07f, 0.09f, 0.17f, 1};
const Color kAccent{1.0f, 0.8f, 0.2f, 1};
const Color kMuted{0.7f, 0.74f, 0.85f, 1};
const Color kPanelDark{0.2f, 0.23f, 0.32f, 1};
// Anchors are fractions of the parent with y growing upwards, so offsets from kTop are negative
// and offsets from kBottom positive.
const Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f}, kTopRight{1, 1}, kTopLeft{0, 1};

// One full-screen ad on screen, run by real time until the player closes it.
class HouseAdCard : public Component {
 public:
  FullScreenAd ad;
  // Empty once the result has been reported, which is how Close recognises a repeated call.
  std::function<void(bool)> closed;
  // Reading of the unscaled clock when the card opened; all countdowns are differences from it, so
  // no per-frame time is summed up.
  double shownAt = 0;
  Ref<Text> status;
  // Stays null on an interstitial, which has no progress bar.
  Ref<Image> progress;
  Ref<GameObject> closeButton;
  std::unique_ptr<LotPicture> lot;

  void Update() override {
    const double elapsed = Elapsed();
    if (ad.kind == AdKind::RewardedVideo) {
      const double share = elapsed / ad.videoSeconds;
      lot->SetProgress(static_cast<float>(share));
      if (progress) progress->SetFillAmount(static_cast<float>(share));
      const double left = ad.videoSeconds - elapsed;
      // Rounded up so that the count reaches 0 only when the time is really over: 11.6 seconds
      // left shows 12, and 0.2 left still shows 1.
      if (status) status->SetText(left > 0 ? Concat("Reward in ", static_cast<int>(std::ceil(left))) : "Reward earned \u2713");
      return;
    }
    const double left = ad.closeDelaySeconds - elapsed;
    if (status) status->SetText(left > 0 ? Concat(static_cast<int>(std::ceil(left))) : "");
    // The activeSelf test limits this to a single activation, although Update keeps running for as
    // long as the card is open.
    if (left <= 0 && closeButton && !closeButton->activeSelf()) closeButton->SetActive(true);
  }

  void Close() {
    if (!closed) return;
    // An interstitial counts as watched whenever it is closed. A rewarded video of 15 seconds
    // closed at 14.9 reports false, at 15.0 true.
    const bool watchedToEnd = ad.kind != AdKind::RewardedVideo || Elapsed() >= ad.videoSeconds;
    // The callback moves to a local first, so the report needs nothing from this component after
    // Destroy, and a callback that opens another ad finds this card already finished.
    auto report = std::move(closed);
    // A moved-from std::function is in an unspecified state, so it has to be emptied explicitly
    // for the test at the top to work.
    closed = nullptr;
    Destroy(&gameObject());
    report(watchedToEnd);
  }

 private:
  double Elapsed() const { return Time::unscaledTimeAsDouble() - shownAt; }
};

// The parts both cards share: the backdrop that takes every touch, the house-ad tag, the title
// and the lot picture.
Transform& CardFrame(GameObject& canvas, const std::string& tag, const std::string& tagline) {
  Image* backdrop = Fill(canvas.transform(), "Backdrop", {0, 0}, {1, 1}, kBackdrop);
  backdrop->SetRaycastTarget(true);
  Transform& card = backdrop->transform();
  Label(card, "Tag", kTopLeft, {400, -80}, {720, 60}, tag, 32, kMuted, TextAnchor::MiddleLeft);
  Label(card, "Title", kTop, {0, -300}, {1000, 170}, "VANDREL", 150, kAccent);
  Label(card, "Tagline", kTop, {0, -440}, {1000, 80}, tagline, 46, Color::White());
  return card;
}

}  // namespace

void HouseAdCards::ShowFullScreen(const FullScreenAd& ad, std::function<void(bool watchedToEnd)> closed) {
  const bool video = ad.kind == AdKind::RewardedVideo;
  GameObject* canvas = MakeCanvas(video ? "HouseAdRewardedVideo" : "HouseAdInterstitial", kCardSortingOrder);
  Transform& card = CardFrame(*canvas, video ? "HOUSE AD \u00b7 REWARDED VIDEO" : "HOUSE AD",
                              video ? "Watch the lot park itself." : "Draw the route. Park every car.");
  HouseAdCard* run = canvas->AddComponent<HouseAdCard>();
  run->ad = ad;
  run->closed = std::move(closed);
  // Must be set before the Update call at the end, which measures elapsed time from it.
  run->shownAt = Time::unscaledTimeAsDouble();
  // Update uses the lot picture of a rewarded video without a null test, so it has to exist before
  // the first Update.
  run->lot = std::make_unique<LotPicture>(card, Vector2{0, -20});

  Button* close = ActionButton(card, "HouseAdClose", kTopRight, {-90, -90}, {110, 110}, "button_white", "", 0);
  Dress(*Box(close->transform(), "Icon", kCentre, {0, 4}, {56, 56}, kPanelDark), "icon_close", false);
  // The plain pointer relies on the button sitting under the same canvas that carries the
  // component.
  close->AddClickListener([run] { run->Close(); });
  run->closeButton = &close->gameObject();
  if (video) {
    run->status = Label(card, "Countdown", kBottom, {0, 430}, {900, 90}, "", 62, Color::White());
    Dress(*Box(card, "ProgressTrack", kBottom, {0, 330}, {780, 44}, Color::White()), "gauge_frame", true);
    Image* bar = Box(card, "Progress", kBottom, {0, 330}, {740, 26}, kAccent);
    Dress(*bar, "gauge_fill", false);
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0);
    run->progress = bar;
  } else {
    Label(card, "Pitch", kBottom, {0, 480}, {1000, 70}, "Twenty lots. Four colours. One finger.", 40, kMuted);
    Image* play = Box(card, "Play", kBottom, {0, 330}, {520, 150}, Color::White());
    Dress(*play, "button_green", true);
    Label(play->transform(), "Caption", kCentre, {0, 6}, {520, 150}, "PLAY FREE", 60, Color::White());
    // The delay count takes the very place of the close button, which is hidden until the count
    // has run out and its text is empty.
    run->status = Label(card, "CloseDelay", kTopRight, {-90, -90}, {110, 110}, "", 48, kMuted);
    // With a close delay of 0, the Update call below shows the button again at once.
    close->gameObject().SetActive(false);
  }
  run->Update();  // the first frame already shows the countdown
}

void HouseAdCards::SetBannerShown(bool shown) {
  if (!shown) {
    // Hiding a banner that is not up, or whose canvas is already gone, skips the Destroy and just
    // leaves the reference empty.
    if (banner_) Destroy(banner_.Get());
    banner_ = nullptr;
    return;
  }
  // A repeated request to show keeps the existing banner instead of stacking a second canvas on
  // it.
  if (banner_) return;
  GameObject* canvas = MakeCanvas("HouseAdBanner", kBannerSortingOrder);
  banner_ = canvas;
  Image* strip = Fill(canvas->transform(), "Strip", {0, 0}, {1, 0}, kAccent);
  strip->SetRaycastTarget(true);  // a touch on the banner is the banner's
  RectTransform& rt = static_cast<RectTransform&>(strip->transform());
  // The anchors span the full width but no height, so the size delta supplies all 55 units;
  // raising a centre-pivoted strip by 27.5 then makes it cover 0 to 55 from the bottom edge.
  rt.SetSizeDelta({0, kBannerHeight});
  rt.SetAnchoredPosition({0, kBannerHeight * 0.5f});
  Transform& s = strip->transform();
  const Color cars[] = {{0.92f, 0.25f, 0.25f, 1}, {0.22f, 0.5f, 0.95f, 1}, {0.25f, 0.72f, 0.35f, 1}};
  // The cars sit at x = 40, 74 and 108; at 24 wide, that leaves gaps of 10.
  for (int i = 0; i < 3; ++i) Box(s, "Car", {0, 0.5f}, {40.0f + 34 * i, 0}, {24, 40}, cars[i]);
  Label(s, "Pitch", kCentre, {30, 0}, {760, 50}, "VANDREL \u00b7 park every car \u2192", 32, kBackdrop);
  Label(s, "Tag", {1, 0.5f}, {-50, 0}, {70, 40}, "AD", 26, kPanelDark);
}

void HouseAdCards::AskConsent(std::function<void(bool personalized)> answered) {
  GameObject* canvas = MakeCanvas("HouseAdConsent", kDialogSortingOrder);
  Image* dim = Fill(canvas->transform(), "Dim", {0, 0}, {1, 1}, Color::Black().WithAlpha(0.55f));
  dim->SetRaycastTarget(true);
  Image* panelImage = Box(dim->transform(), "Panel", kCentre, {}, {880, 540}, Color::White());
  Dress(*panelImage, "panel", true);
  Transform& panel = panelImage->transform();
  Label(panel, "Title", kTop, {0, -80}, {780, 80}, "Your choice", 56, kBackdrop);
  Label(panel, "Body", kTop, {0, -250}, {760, 220},
        "Vandrel is free because it shows ads. May our ad partners use data about you to choose ads you may like?",
        36, kPanelDark, TextAnchor::UpperCenter);
  // Both buttons hold their own copy of the answer lambda, so the callback lives behind a shared
  // pointer: emptying it through one copy empties it for the other, and only the first answer
  // counts.
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(answered));
  Ref<GameObject> dialog(canvas);
  auto answer = [shared, dialog](bool personalized) {
    if (!*shared) return;
    auto report = std::move(*shared);
    *shared = nullptr;
    // The reference is tested because the canvas may have been destroyed by other means before the
    // answer came.
    if (dialog) Destroy(dialog.Get());
    report(personalized);
  };
  ActionButton(panel, "HouseAdConsentYes", kBottom, {-200, 110}, {370, 120}, "button_green", "Yes, personalise", 36)
      ->AddClickListener([answer] { answer(true); });
  ActionButton(panel, "HouseAdConsentNo", kBottom, {200, 110}, {370, 120}, "button_blue", "No, thanks", 36)
      ->AddClickListener([answer] { answer(false); });
}

}  // namespace engine
