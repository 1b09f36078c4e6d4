#pragma once
// One ad unit of a provider, for one placement id. A task asks the unit to Show; the unit then
// either shows the ad and later finishes the task, or passes it on to the next unit at once. A
// unit serves one task at a time: a second Show before the first task finished takes the unit's
// reports for the newer task, and the older one is never finished.
#include <memory>
#include <string>

class AdProvider;
class AdTask;

class AdUnit {
 public:
  virtual ~AdUnit() = default;

  ::AdProvider* AdProvider = nullptr;  // the owning provider
  AdUnit* NextUnit = nullptr;           // the next unit of the chain last built, or none
  std::shared_ptr<AdTask> Task;         // the task being served, or none
  std::string UnitId;

  virtual void Init(const std::string& unitId, ::AdProvider& provider);
  virtual bool IsReady() { return false; }
  virtual void LoadIfNoAds() {}
  virtual void Show(const std::shared_ptr<AdTask>& /*task*/) {}
  // The unit's class name, as log lines show a unit.
  virtual std::string ToString() const = 0;
};

class AdBannerUnit : public AdUnit {
 public:
  virtual void Hide() {}
};

class AdInterstitialUnit : public AdUnit {};

class AdRewardedVideoUnit : public AdUnit {};
