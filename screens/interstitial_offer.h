#pragma once
// An interstitial at a level transition (leaving the success screen, restarting from the failure
// screen, declining a reward): asked of the pacing with the level the player is on, and recorded
// against that level once shown.
#include <functional>

// When the pacing allows one, logs "Play ads" and requests an interstitial; once it was shown the
// show is recorded for `level` and `onShown(level)` sends the caller's analytics event. `then`
// (may be empty) runs after the ad's report, shown or not. Answers whether an interstitial was
// requested: when it was not, `then` never runs and the caller goes on at once.
bool OfferInterstitial(int level, void (*onShown)(int level), std::function<void()> then);
