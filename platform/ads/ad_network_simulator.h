#pragma once
// An ad network of our own behind the mediation SDK interface: the default SDK everywhere. It
// fills, loads, shows and fails ads as its settings say (platform/ads/ad_simulator_settings.h),
// and sends its answers and notifications from its own thread, as a real SDK does.
//
// Time is the engine's unscaled (real) time, which the simulator reads at the start of each
// frame's input phase: a notification due at a time is sent once a frame has started at or after
// it, and never before the frame after the call that caused it. Delivery is in lockstep by default: at that point the main thread also waits until
// everything due has been sent, so the same run delivers in the same frames every time (the
// notifications still come from the simulator's thread). Free-running delivery does not wait and
// sends each notification after a small random delay, for tests of the hand-off.
//
// Loads: interstitial and rewarded units load as soon as they are added (and again after each
// show), banners when asked to load; a unit without fill fails its load and tries again every
// kRetrySeconds, or at once when the settings change. Nothing loads before initialisation
// succeeds.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <queue>
#include <set>
#include <thread>
#include <vector>

#include "platform/ads/ad_presenter.h"
#include "platform/ads/ad_simulator_settings.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/core/engine.h"

namespace engine {

class AdNetworkSimulator : public MediationSdk {
 public:
  static constexpr double kRetrySeconds = 10;
  static constexpr const char* kConsentFileName = "ad_consent.txt";

  enum class Delivery { Lockstep, FreeRunning };
  enum class BannerView { None, Shown, Hidden };

  explicit AdNetworkSimulator(Engine& engine);
  ~AdNetworkSimulator() override;

  // The simulator behind the current engine's SDK (made when none is installed yet), or nullptr
  // when a front end installed another SDK.
  static AdNetworkSimulator* Installed();

  AdSimulatorSettings settings() const;
  void SetSettings(AdSimulatorSettings settings);
  // Lays `over` on the current settings; loads waiting for a fill try again at once.
  void ApplySettings(const AdSimulatorSettings& over);
  // The player's data folder, where the answer to the consent dialog is kept; it is read at once.
  void SetDataFolder(const std::filesystem::path& folder);
  void SetPresenter(std::unique_ptr<AdPresenter> presenter);
  void SetDelivery(Delivery delivery, uint32_t jitterSeed = 1);

  // For tests and tools: a notification sent from the simulator's thread, `delaySeconds` from now.
  void Inject(AdNotification notification, double delaySeconds = 0);
  // Waits until everything due by the last frame's start has been sent.
  void WaitUntilDelivered();
  BannerView bannerView() const;
  int consentDialogsShown() const;
  bool debugLog() const;

  // ---- MediationSdk ---------------------------------------------------------------------------
  void SetDebugLog(bool on) override;
  void RequestUserLocation(UserLocationListener& listener) override;
  void Initialize(const std::string& appId, const std::string& appKey, MediationInitListener& listener) override;
  int ConsentLevel() const override;
  void ShowConsentDialog() override;
  void LoadBanner(const std::string& unitId, const BannerLoadExtras& extras) override;
  std::string BannerStatus(const std::string& unitId) const override;
  void ShowBanner(const std::string& unitId, BannerPosition position) override;
  void HideBanner(const std::string& unitId) override;
  void AddAutoLoad(AdKind kind, const std::vector<std::string>& unitIds) override;
  bool IsAutoLoadedReady(AdKind kind, const std::string& unitId) const override;
  void ShowAutoLoaded(AdKind kind, const std::string& unitId) override;
  SubscriptionId Subscribe(AdKind kind, Handler handler) override;
  void Unsubscribe(SubscriptionId id) override;
  void ForgetInitListener(const MediationInitListener& listener) override;
  void ForgetLocationListener(const UserLocationListener& listener) override;

 private:
  // What an event hands to the thread to send once it has run: notifications and answers.
  struct Outbox {
    std::vector<AdNotification> notifications;
    std::vector<std::pair<const void*, std::function<void()>>> answers;
    void Notify(AdKind kind, AdNotice notice, const std::string& unitId, std::string code = {},
                std::string message = {}, bool rewarded = false);
  };
  struct Event {
    double due;
    uint64_t sequence;
    std::function<void(Outbox&)> run;  // on the simulator's thread, with the state locked
    bool operator>(const Event& o) const { return due != o.due ? due > o.due : sequence > o.sequence; }
  };
  struct AdUnitState {
    bool ready = false;  // an ad is loaded (a banner: loaded once)
    bool loading = false;
    bool failed = false;
    uint64_t loadToken = 0;  // bumped by each load, so stale retries know to give up
  };
  struct Subscription {
    SubscriptionId id;
    AdKind kind;
    Handler handler;
  };

  void Tick();
  void Run();
  bool DueLocked() const;
  void ScheduleLocked(double delaySeconds, std::function<void(Outbox&)> run);
  void StartLoadLocked(AdKind kind, const std::string& unitId);
  void LoadAllWaitingLocked();
  void DisplayBannerLocked(const std::string& unitId, bool duplicate, Outbox& out);
  void FinishShowLocked(AdKind kind, const std::string& unitId, bool watchedToEnd, bool duplicate, Outbox& out);
  void Deliver(Outbox& out);
  void Forget(const void* listener);
  void StoreConsent(bool personalized);

  Engine& engine_;
  Engine::HookId hook_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for presenter callbacks

  // Everything below is guarded by mutex_.
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the thread: something may be due, or stop
  std::condition_variable idle_;  // the main thread: nothing due is left to send
  AdSimulatorSettings settings_;
  double now_ = 0;
  uint64_t nextSequence_ = 1;
  std::priority_queue<Event, std::vector<Event>, std::greater<Event>> events_;
  // Scheduled by the main thread since the last frame's start: they join events_ at the next
  // one, so nothing the game asks for is answered in the middle of a frame.
  std::vector<Event> staged_;
  bool delivering_ = false;
  bool stop_ = false;
  std::thread::id workerId_;
  Delivery delivery_ = Delivery::Lockstep;
  uint32_t jitterSeed_ = 1;
  bool debugLog_ = false;
  bool initialized_ = false;
  int consent_ = kConsentUnknown;
  int consentDialogsShown_ = 0;
  std::filesystem::path dataFolder_;
  std::map<std::string, AdUnitState> units_[kAdKindCount];
  std::string bannerWanted_;     // the unit asked to show its banner
  std::string bannerDisplayed_;  // the unit whose banner is on screen
  BannerView bannerView_ = BannerView::None;

  // Subscriptions and the listeners owed an answer; guarded by deliveryMutex_, which is held
  // while anything is sent.
  std::mutex deliveryMutex_;
  std::vector<Subscription> subscriptions_;
  std::multiset<const void*> awaitingAnswer_;
  SubscriptionId nextSubscription_ = 1;

  // The main thread's alone.
  std::unique_ptr<AdPresenter> presenter_;
  bool bannerPresented_ = false;

  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace engine
