#pragma once
// An ad source whose units the test drives by hand: each unit is ready or not, and a ready unit
// holds its task until the test finishes it.
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_provider.h"
#include "ads/ad_task.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace adstest {

class FakeUnit : public AdRewardedVideoUnit {
 public:
  explicit FakeUnit(std::string name) : name_(std::move(name)) {}
  bool ready = false;
  std::vector<uint64_t> shownAt;  // frames of each Show

  bool IsReady() override { return ready; }
  void Show(const std::shared_ptr<AdTask>& task) override {
    shownAt.push_back(engine::Time::frameCount());
    if (!ready) {
      task->Next();
      return;
    }
    Task = task;
  }
  std::string ToString() const override { return name_; }

 private:
  std::string name_;
};

class FakeProvider : public AdProvider {
 public:
  FakeProvider(::Advertiser advertiser, std::vector<std::string> unitNames, AdPlacement placement = AdPlacement::SkipReward)
      : advertiser_(advertiser), unitNames_(std::move(unitNames)), placement_(placement) {}

  std::vector<bool> pauses;
  std::shared_ptr<int> disposals = std::make_shared<int>(0);  // outlives the provider
  int refills = 0;

  ::Advertiser Advertiser() const override { return advertiser_; }
  engine::Routine Init(AdSdkParam) override {
    IsIniting = true;
    co_await engine::Wait::NextFrame();
    for (const std::string& name : unitNames_) {
      auto unit = std::make_unique<FakeUnit>(name);
      unit->Init(name, *this);
      Units[placement_].push_back(std::move(unit));
    }
    IsIniting = false;
    IsInited = true;
  }
  void OnDispose() override { ++*disposals; }
  void OnAppPause(bool pauseStatus) override { pauses.push_back(pauseStatus); }
  void LoadIfNoAds() override { ++refills; }

  FakeUnit& unit(size_t i) const { return static_cast<FakeUnit&>(*Units.at(placement_).at(i)); }

 private:
  ::Advertiser advertiser_;
  std::vector<std::string> unitNames_;
  AdPlacement placement_;
};

}  // namespace adstest
