#pragma once
// Keeps a banner at the bottom of the screen for the whole run: asks the facade for one 3 seconds
// after it first runs (when the remote switch "show_ad" is on at that moment), asks again every
// second until one is shown, and shows a NetworkU banner afresh every 40 seconds. One per
// session: a second copy destroys itself.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_instance.h"
#include "platform/core/routine.h"
#include "remote/ad_types.h"

class BannerAd : public engine::Component {
 public:
  static inline engine::EngineInstance<BannerAd> Instance;

  // Allows or holds back the NetworkU refresh.
  void SetCanShow(bool can) { m_canShow = can; }

  void Require();
  void Callback(bool succ, bool reward, Advertiser ad);
  void RefreshNetworkUBanner();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ScheduleRequire(float seconds);
  void CancelRequire();

  bool m_canShow = true;
  std::vector<engine::InvokeHandle> m_requires;
};
