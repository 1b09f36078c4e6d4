// When an interstitial may be shown: a remote switch, no interstitial on the level of the last
// rewarded video, a start level, then either a time or a level distance from the last one.
#include "ads/ads.h"
#include "platform/core/strings.h"
#include "remote/analytics_wrapper.h"
#include "remote/logger.h"
#include "remote/remote_config_wrapper.h"

bool Ads::CanPlayInterstitial(int currentLevel) {
  if (!AnalyticsWrapper::ShowAd() || currentLevel == LastRewardVideoLevel) return false;
  int ruler = 0, startLevel = 0, timeInterval = 0, levelInterval = 0;
  GetInterstitialConfig(ruler, startLevel, timeInterval, levelInterval);
  Logger::Log(engine::Concat("GetInterstitialConfig:", ruler, ",", startLevel, ",", timeInterval, ",", levelInterval));
  if (currentLevel < startLevel) return false;
  if (ruler != 0) return currentLevel - m_lastInterstitialLevel > levelInterval - 1;
  return engine::WallClock::SecondsBetween(LastInterstitialTime, engine::WallClock::Now()) > timeInterval;
}

void Ads::PlayedInterstitialAds(int currentLevel) {
  LastInterstitialTime = engine::WallClock::Now();
  m_lastInterstitialLevel = currentLevel;
}

void Ads::GetInterstitialConfig(int& ruler, int& startLevel, int& timeInterval, int& levelInterval) const {
  const ::ThirdPartAsset* asset = ThirdPartAsset.Get();
  if (asset && asset->EnableNewInterstitialRuler) {
    ruler = 0;
    levelInterval = 1;
    RemoteConfigWrapper::GetInterstitialRuler(startLevel, timeInterval);
    return;
  }
  ruler = AnalyticsWrapper::InterstitialRuler();
  startLevel = AnalyticsWrapper::InterstitialStartLevel();
  timeInterval = AnalyticsWrapper::InterstitialInterval();
  levelInterval = AnalyticsWrapper::InterstitialLevel();
}
