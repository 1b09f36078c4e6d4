#pragma once
// The ads facade on its own in a fresh engine: the shipped settings asset and mediation parameter
// set (with the "[ads]" lines switched on), the ad network simulator behind it, and helpers to
// run frames, read the log and record callbacks with the frame they came in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/ad_sdk_settings.h"
#include "ads/ad_task.h"
#include "ads/ads.h"
#include "platform/ads/ad_network_simulator.h"
#include "platform/content/json.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "remote/third_part_asset.h"
#include "support/game_test.h"

namespace adstest {

struct Callback {
  bool isShowSucc = false;
  bool isRewarded = false;
  Advertiser ad = Advertiser::None;
  uint64_t frame = 0;
  bool operator==(const Callback& o) const {
    return isShowSucc == o.isShowSucc && isRewarded == o.isRewarded && ad == o.ad;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Callback& c) {
  return out << "(" << c.isShowSucc << ", " << c.isRewarded << ", " << engine::EnumName(c.ad) << " @" << c.frame << ")";
}

class AdsTest : public gametest::GameTest {
 protected:
  AdsTest() : GameTest(gametest::ShippedContent()) { SetUpSession(); }

  // A fresh engine on the same profile, for tables of cases that each start the facade.
  void Restart() {
    engineInstance.reset();
    engineInstance = std::make_unique<engine::Engine>();
    engine::Prefs::Open(dataDir);
    engine::AssetStore::Current().SetRoot(gametest::ShippedContent());
    SetUpSession();
  }

  // The facade, with `setUp` run on it before it wakes; it first runs on the next frame.
  Ads& MakeFacade(const std::function<void(Ads&)>& setUp = {}) {
    Ads* ads = nullptr;
    {
      engine::Engine::CreationBatch batch(engine());
      ads = engine::GameObject::Create("Ads")->AddComponent<Ads>();
      ads->ThirdPartAsset = asset;
      ads->MediationSettings = sdkSettings;
      if (setUp) setUp(*ads);
    }
    return *ads;
  }
  // The facade, run until the mediation provider has initialised.
  Ads& StartFacade(const std::function<void(Ads&)>& setUp = {}) {
    Ads& ads = MakeFacade(setUp);
    Frames(3);
    return ads;
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  uint64_t frame() { return engine().time().frameCount; }

  // Log lines since the last look.
  std::vector<std::string> Log() {
    std::vector<std::string> lines;
    for (const engine::LogEntry& e : engine::Debug::Since(logMark)) {
      lines.push_back(e.text);
      logMark = e.sequence;
    }
    return lines;
  }
  // The "[ads]" lines among them, without the prefix.
  std::vector<std::string> AdsLines() {
    std::vector<std::string> lines;
    for (const std::string& line : Log())
      if (line.rfind("[ads]", 0) == 0) lines.push_back(line.substr(5));
    return lines;
  }

  AdCallback Record() {
    return [this](bool succ, bool rewarded, Advertiser ad) { callbacks.push_back({succ, rewarded, ad, frame()}); };
  }
  void SetNetwork(const std::string& json) {
    std::string error;
    const auto doc = engine::ParseJson(json, &error);
    ASSERT_TRUE(doc) << error;
    const auto settings = engine::ParseAdSimulatorSettings(
        *doc, [](engine::AdKind, const std::string& unit) { return std::optional<std::vector<std::string>>({unit}); },
        error);
    ASSERT_TRUE(settings) << error;
    sim->ApplySettings(*settings);
  }
  // The unit id the shipped parameter set gives a placement.
  std::string UnitOf(AdPlacement placement) const {
    for (const AdPlacementId& p : sdkSettings->Mediation.Units)
      if (p.Placement == placement && !p.UnitIds.empty()) return p.UnitIds[0];
    return {};
  }

  void SetUpSession() {
    engine::AssetStore& store = engine::AssetStore::Current();
    asset = store.LoadTemplate("Settings/ThirdPartAsset")->GetComponent<ThirdPartAsset>();
    sdkSettings = store.LoadTemplate("Settings/AdSdk")->GetComponent<AdSdkSettings>();
    asset->ShowDetailAdLog = true;
    sim = engine::AdNetworkSimulator::Installed();
    callbacks.clear();
    logMark = engine::Debug::LastSequence();
  }

  ThirdPartAsset* asset = nullptr;
  AdSdkSettings* sdkSettings = nullptr;
  engine::AdNetworkSimulator* sim = nullptr;
  std::vector<Callback> callbacks;
  uint64_t logMark = 0;
};

}  // namespace adstest
