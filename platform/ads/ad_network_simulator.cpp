/*
 * Plays the part of an ad mediation SDK: calls to initialise, load and show become timed events,
 * whose notifications a worker thread hands to the subscribers. Tick copies the engine's unscaled
 * time into now_, so events fall due by engine frames and not by the wall clock. Run executes a
 * due event under mutex_, which guards the simulated state, and gathers the results in an Outbox.
 * Deliver then passes them on under deliveryMutex_, which guards subscribers and waiting
 * listeners. Methods ending in Locked expect the caller to hold mutex_.
 */
#include "platform/ads/ad_network_simulator.h"

#include <chrono>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace engine {
namespace {

// Error codes the simulated networks answer with.
constexpr const char* kNoFill = "204";
constexpr const char* kNotReady = "1003";
constexpr const char* kShowFailed = "1001";
constexpr const char* kPlayFailed = "1002";
constexpr const char* kBannerFailed = "1004";

// The longest pause, in microseconds, before a free-running delivery.
constexpr uint32_t kMaxJitterMicroseconds = 100;

AdNotification Notification(AdKind kind, AdNotice notice, const std::string& unitId) {
  AdNotification n;
  n.kind = kind;
  n.notice = notice;
  n.unitId = unitId;
  return n;
}

}  // namespace

// Collects the notification instead of calling handlers, because events run under mutex_ and a
// handler may call back into methods that take it.
void AdNetworkSimulator::Outbox::Notify(AdKind kind, AdNotice notice, const std::string& unitId, std::string code,
                                        std::string message, bool rewarded) {
  AdNotification n = Notification(kind, notice, unitId);
  n.errorCode = std::move(code);
  n.errorMessage = std::move(message);
  n.rewarded = rewarded;
  notifications.push_back(std::move(n));
}

AdNetworkSimulator::AdNetworkSimulator(Engine& engine) : engine_(engine) {
  // The clock is set before the thread starts, so Run sees a valid time from the beginning and
  // this write needs no lock.
  now_ = engine.time().unscaledTime;
  hook_ = engine.AddHook(EnginePhase::Input, [this] { Tick(); });
  thread_ = std::thread([this] { Run(); });
}

AdNetworkSimulator::~AdNetworkSimulator() {
  {
    // The lock must be released before join, since Run needs mutex_ to wake and see stop_. Events
    // still queued are dropped, while a delivery under way finishes first.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
  engine_.RemoveHook(hook_);
  *alive_ = false;
}

// Goes through Current, so asking can create the simulator when no SDK is installed yet. The
// result is null when another SDK is in place.
AdNetworkSimulator* AdNetworkSimulator::Installed() { return dynamic_cast<AdNetworkSimulator*>(&MediationSdk::Current()); }

// ---- Settings and set-up ------------------------------------------------------------------------

AdSimulatorSettings AdNetworkSimulator::settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

void AdNetworkSimulator::SetSettings(AdSimulatorSettings settings) {
  std::lock_guard lock(mutex_);
  settings_ = std::move(settings);
  // New settings may turn a failed unit into one that fills, so waiting units try at once instead
  // of sitting out the retry pause.
  LoadAllWaitingLocked();
}

void AdNetworkSimulator::ApplySettings(const AdSimulatorSettings& over) {
  std::lock_guard lock(mutex_);
  settings_.Apply(over);
  LoadAllWaitingLocked();
}

void AdNetworkSimulator::SetDataFolder(const std::filesystem::path& folder) {
  // A missing or unreadable file leaves the answer without a known word, and consent_ keeps its
  // value. The file is read before the lock is taken, so the worker does not wait for the disk.
  std::ifstream in(folder / kConsentFileName);
  std::string answer;
  in >> answer;
  std::lock_guard lock(mutex_);
  dataFolder_ = folder;
  if (answer == "personalized") consent_ = kConsentPersonalized;
  if (answer == "nonPersonalized") consent_ = kConsentNonPersonalized;
}

void AdNetworkSimulator::SetPresenter(std::unique_ptr<AdPresenter> presenter) {
  presenter_ = std::move(presenter);
  // Makes the next Tick tell the new presenter about a banner that is already showing. Neither
  // field is guarded by mutex_, so this belongs on the thread that ticks the engine.
  bannerPresented_ = false;
}

void AdNetworkSimulator::SetDelivery(Delivery delivery, uint32_t jitterSeed) {
  std::lock_guard lock(mutex_);
  delivery_ = delivery;
  jitterSeed_ = jitterSeed;
}

void AdNetworkSimulator::Inject(AdNotification notification, double delaySeconds) {
  std::lock_guard lock(mutex_);
  // The notification goes out as given; no unit state changes with it.
  ScheduleLocked(delaySeconds, [n = std::move(notification)](Outbox& out) { out.notifications.push_back(n); });
}

void AdNetworkSimulator::WaitUntilDelivered() {
  std::unique_lock lock(mutex_);
  // Staged events are not counted, as they join the queue at the next Tick. Do not call this from
  // a handler: delivering_ stays true until the handler returns.
  idle_.wait(lock, [this] { return !DueLocked() && !delivering_; });
}

AdNetworkSimulator::BannerView AdNetworkSimulator::bannerView() const {
  std::lock_guard lock(mutex_);
  return bannerView_;
}

int AdNetworkSimulator::consentDialogsShown() const {
  std::lock_guard lock(mutex_);
  return consentDialogsShown_;
}

bool AdNetworkSimulator::debugLog() const {
  std::lock_guard lock(mutex_);
  return debugLog_;
}

// ---- The clock and the thread --------------------------------------------------------------------

void AdNetworkSimulator::Tick() {
  BannerView view;
  {
    std::unique_lock lock(mutex_);
    now_ = engine_.time().unscaledTime;
    // Requests made since the last tick enter the queue here, so they are answered from this frame
    // on. One staged at time 10 with no delay is due as soon as now_ reaches 10.016.
    for (Event& e : staged_) events_.push(std::move(e));
    staged_.clear();
    wake_.notify_all();
    // In lockstep the frame stops here until the worker has delivered everything due, which makes
    // the order repeatable. The wait releases mutex_, without which the worker could not proceed.
    if (delivery_ == Delivery::Lockstep) idle_.wait(lock, [this] { return !DueLocked() && !delivering_; });
    view = bannerView_;
  }
  const bool shown = view == BannerView::Shown;
  // The presenter is called after the lock is released, and just when the banner's state has
  // changed since the last tick. In lockstep a banner displayed by this tick's events is already
  // included.
  if (presenter_ && shown != bannerPresented_) presenter_->SetBannerShown(shown);
  bannerPresented_ = shown;
}

bool AdNetworkSimulator::DueLocked() const { return !events_.empty() && events_.top().due <= now_; }

void AdNetworkSimulator::ScheduleLocked(double delaySeconds, std::function<void(Outbox&)> run) {
  Event event{now_ + delaySeconds, nextSequence_++, std::move(run)};
  // Calls from other threads are staged until the next Tick. Follow-ups from the worker itself,
  // such as the reload after a close, go straight into the queue and with no delay can run in the
  // same tick.
  if (std::this_thread::get_id() != workerId_) {
    staged_.push_back(std::move(event));
    return;
  }
  events_.push(std::move(event));
}

void AdNetworkSimulator::Run() {
  RandomGenerator jitter;
  uint32_t seededWith = 0;
  std::unique_lock lock(mutex_);
  workerId_ = std::this_thread::get_id();
  while (true) {
    wake_.wait(lock, [this] { return stop_ || DueLocked(); });
    if (stop_) return;
    // The event is copied because pop destroys the queue's own entry before it runs.
    Event event = events_.top();
    events_.pop();
    // Covers the time between taking the event and finishing its delivery, when the queue may look
    // empty but the waiters on idle_ must not go on.
    delivering_ = true;
    Outbox out;
    event.run(out);
    uint32_t pause = 0;
    if (delivery_ == Delivery::FreeRunning) {
      // Reseeds when the seed changes, so a given seed yields the same run of pauses. The
      // remainder lies between 0 and 99: a draw of 1234 gives 34 microseconds, and 0 skips the
      // sleep.
      if (seededWith != jitterSeed_) jitter.Seed(seededWith = jitterSeed_);
      pause = jitter.NextU32() % kMaxJitterMicroseconds;
    }
    // The sleep and the handlers run without mutex_, so the game thread can go on calling in and
    // handlers can call back.
    lock.unlock();
    if (pause) std::this_thread::sleep_for(std::chrono::microseconds(pause));
    Deliver(out);
    lock.lock();
    delivering_ = false;
    if (!DueLocked()) idle_.notify_all();
  }
}

void AdNetworkSimulator::Deliver(Outbox& out) {
  // Held for the whole pass, so Forget or Unsubscribe on another thread waits for running
  // callbacks, and once it returns that listener or handler is no longer called.
  std::lock_guard lock(deliveryMutex_);
  for (auto& [listener, answer] : out.answers) {
    const auto it = awaitingAnswer_.find(listener);
    // A listener forgotten after its event was scheduled is skipped here, so its pointer is not
    // used after Forget.
    if (it == awaitingAnswer_.end()) continue;
    awaitingAnswer_.erase(it);
    answer();
  }
  for (const AdNotification& n : out.notifications)
    for (const Subscription& s : subscriptions_)
      if (s.kind == n.kind) s.handler(n);
}

// ---- Core ---------------------------------------------------------------------------------------

void AdNetworkSimulator::SetDebugLog(bool on) {
  std::lock_guard lock(mutex_);
  debugLog_ = on;
}

void AdNetworkSimulator::RequestUserLocation(UserLocationListener& listener) {
  {
    // The two mutexes are taken one after the other, not nested. Handlers run under deliveryMutex_
    // and may take mutex_, so nesting them the other way round could deadlock.
    std::lock_guard lock(deliveryMutex_);
    // The cast fixes which base address is stored. An object implementing both listener interfaces
    // can have a different address for each, and Forget must look up the same one.
    awaitingAnswer_.insert(static_cast<const UserLocationListener*>(&listener));
  }
  std::lock_guard lock(mutex_);
  ScheduleLocked(0, [this, l = &listener](Outbox& out) {
    const int region = settings_.Region();
    out.answers.emplace_back(l, [l, region] { l->didGetUserLocation(region); });
  });
}

void AdNetworkSimulator::Initialize(const std::string& appId, const std::string& appKey,
                                    MediationInitListener& listener) {
  {
    std::lock_guard lock(deliveryMutex_);
    awaitingAnswer_.insert(static_cast<const MediationInitListener*>(&listener));
  }
  std::lock_guard lock(mutex_);
  // The keys are judged at the time of the call, but whether initialisation succeeds is read from
  // the settings when the event runs.
  const bool keysGiven = !appId.empty() && !appKey.empty();
  ScheduleLocked(settings_.InitSeconds(), [this, l = &listener, keysGiven](Outbox& out) {
    if (!keysGiven) {
      out.answers.emplace_back(l, [l] { l->initFail("app id or app key missing"); });
    } else if (!settings_.InitSucceeds()) {
      out.answers.emplace_back(l, [l] { l->initFail("network unreachable (simulated)"); });
    } else {
      // Units requested before this point were just recorded; they start loading now, before the
      // listener hears of the success. After a failure the flag is unchanged and such units keep
      // waiting.
      initialized_ = true;
      LoadAllWaitingLocked();
      out.answers.emplace_back(l, [l] { l->initSuccess(); });
    }
  });
}

int AdNetworkSimulator::ConsentLevel() const {
  std::lock_guard lock(mutex_);
  return consent_;
}

void AdNetworkSimulator::ShowConsentDialog() {
  {
    std::lock_guard lock(mutex_);
    // Counted even when there is no presenter to ask; in that case the consent level stays as it
    // was.
    ++consentDialogsShown_;
  }
  if (!presenter_) return;
  // Called without the lock, because the answer may come at once and StoreConsent takes mutex_.
  // The weak alive flag makes an answer arriving after destruction do nothing.
  presenter_->AskConsent([this, alive = std::weak_ptr<bool>(alive_)](bool personalized) {
    if (const auto a = alive.lock(); a && *a) StoreConsent(personalized);
  });
}

void AdNetworkSimulator::StoreConsent(bool personalized) {
  std::filesystem::path folder;
  {
    std::lock_guard lock(mutex_);
    consent_ = personalized ? kConsentPersonalized : kConsentNonPersonalized;
    folder = dataFolder_;
  }
  // Without a data folder the answer lasts just as long as this object. The words written below
  // are the ones SetDataFolder reads back.
  if (folder.empty()) return;
  std::ofstream out(folder / kConsentFileName, std::ios::trunc);
  out << (personalized ? "personalized" : "nonPersonalized") << "\n";
  if (!out) Debug::LogWarning("ad network: the consent answer cannot be kept in " + folder.string());
}

// ---- Loading ------------------------------------------------------------------------------------

void AdNetworkSimulator::StartLoadLocked(AdKind kind, const std::string& unitId) {
  // Indexing creates the unit even if loading cannot start yet, which is how LoadAllWaitingLocked
  // finds it after initialisation. A unit that is ready or loading is left alone, so repeated
  // requests are harmless.
  AdUnitState& unit = units_[static_cast<int>(kind)][unitId];
  if (!initialized_ || unit.ready || unit.loading) return;
  unit.loading = true;
  const uint64_t token = ++unit.loadToken;
  ScheduleLocked(settings_.Resolve(kind, unitId).loadSeconds, [this, kind, unitId, token](Outbox& out) {
    AdUnitState& u = units_[static_cast<int>(kind)][unitId];
    if (u.loadToken != token) return;
    u.loading = false;
    out.Notify(kind, AdNotice::SourceLoadStarted, unitId);
    // The outcome is resolved when the load ends, so settings changed during the load still decide
    // it; the duration was fixed at the start.
    if (!settings_.Resolve(kind, unitId).ready) {
      u.failed = true;
      out.Notify(kind, AdNotice::SourceLoadFailed, unitId);
      out.Notify(kind, AdNotice::LoadFailed, unitId, kNoFill, "no fill");
      ScheduleLocked(kRetrySeconds, [this, kind, unitId, token](Outbox&) {
        // Drops a retry that has been overtaken. If load 1 fails and new settings start load 2
        // before the pause is over, the token is 2 and the retry for 1 does nothing; otherwise two
        // retry chains could run for one unit.
        if (units_[static_cast<int>(kind)][unitId].loadToken == token) StartLoadLocked(kind, unitId);
      });
      return;
    }
    u.ready = true;
    u.failed = false;
    out.Notify(kind, AdNotice::SourceLoadFilled, unitId);
    out.Notify(kind, AdNotice::Loaded, unitId);
    // Completes a ShowBanner that came before the ad was ready, unless the banner was hidden or
    // replaced by another unit meanwhile.
    if (kind == AdKind::Banner && bannerWanted_ == unitId) DisplayBannerLocked(unitId, false, out);
  });
}

// Units without an ad and without a load under way try again now (after init, or new settings).
void AdNetworkSimulator::LoadAllWaitingLocked() {
  // StartLoadLocked indexes the same map, but with a key that exists, so nothing is inserted
  // during the loop.
  for (int k = 0; k < kAdKindCount; ++k)
    for (auto& [unitId, unit] : units_[k])
      if (!unit.ready && !unit.loading) StartLoadLocked(static_cast<AdKind>(k), unitId);
}

// ---- Banner -------------------------------------------------------------------------------------

void AdNetworkSimulator::LoadBanner(const std::string& unitId, const BannerLoadExtras&) {
  std::lock_guard lock(mutex_);
  units_[static_cast<int>(AdKind::Banner)][unitId];  // known from now on, loaded once initialised
  StartLoadLocked(AdKind::Banner, unitId);
}

std::string AdNetworkSimulator::BannerStatus(const std::string& unitId) const {
  std::lock_guard lock(mutex_);
  const auto& banners = units_[static_cast<int>(AdKind::Banner)];
  // Uses find so that asking does not register the unit. A unit waiting for initialisation reports
  // "unknown", and a failed one reports "loading" again while its retry runs.
  const auto it = banners.find(unitId);
  if (it == banners.end()) return "unknown";
  if (it->second.ready) return "loaded";
  if (it->second.loading) return "loading";
  return it->second.failed ? "failed" : "unknown";
}

void AdNetworkSimulator::ShowBanner(const std::string& unitId, BannerPosition) {
  std::lock_guard lock(mutex_);
  const ResolvedAdBehaviour b = settings_.Resolve(AdKind::Banner, unitId);
  const bool ready = units_[static_cast<int>(AdKind::Banner)][unitId].ready;
  if (b.outcome == AdOutcome::Failed || !initialized_) {
    const char* message = initialized_ ? "the banner failed to show" : "the SDK is not initialised";
    // The message pointer can be captured as it is, since both texts are string literals. A failed
    // show does not become the wanted banner.
    ScheduleLocked(0, [unitId, b, message](Outbox& out) {
      for (int i = 0; i < (b.duplicate ? 2 : 1); ++i)
        out.Notify(AdKind::Banner, AdNotice::LoadFailed, unitId, kBannerFailed, message);
    });
    return;
  }
  bannerWanted_ = unitId;
  if (!ready) {
    StartLoadLocked(AdKind::Banner, unitId);  // shows when it has loaded
    return;
  }
  ScheduleLocked(0, [this, unitId, b](Outbox& out) {
    // Checked again when the event runs, because HideBanner or a ShowBanner for another unit may
    // have come in between.
    if (bannerWanted_ == unitId) DisplayBannerLocked(unitId, b.duplicate, out);
  });
}

void AdNetworkSimulator::DisplayBannerLocked(const std::string& unitId, bool duplicate, Outbox& out) {
  bannerDisplayed_ = unitId;
  // Just records the state; the next look by Tick passes it to the presenter. A duplicate repeats
  // the notification, not the display.
  bannerView_ = BannerView::Shown;
  for (int i = 0; i < (duplicate ? 2 : 1); ++i) out.Notify(AdKind::Banner, AdNotice::Impression, unitId);
}

void AdNetworkSimulator::HideBanner(const std::string& unitId) {
  std::lock_guard lock(mutex_);
  // Clearing the wanted unit also cancels a show still waiting for its load. Hiding a unit that is
  // not on display leaves the current banner up.
  if (bannerWanted_ == unitId) bannerWanted_.clear();
  if (bannerDisplayed_ != unitId) return;
  bannerDisplayed_.clear();
  bannerView_ = BannerView::Hidden;
}

// ---- Interstitials and rewarded videos ----------------------------------------------------------

void AdNetworkSimulator::AddAutoLoad(AdKind kind, const std::vector<std::string>& unitIds) {
  std::lock_guard lock(mutex_);
  // Before initialisation this just records the units.
  for (const std::string& id : unitIds) StartLoadLocked(kind, id);
}

bool AdNetworkSimulator::IsAutoLoadedReady(AdKind kind, const std::string& unitId) const {
  std::lock_guard lock(mutex_);
  const auto& units = units_[static_cast<int>(kind)];
  const auto it = units.find(unitId);
  return it != units.end() && it->second.ready;
}

void AdNetworkSimulator::ShowAutoLoaded(AdKind kind, const std::string& unitId) {
  const bool video = kind == AdKind::RewardedVideo;
  FullScreenAd card;
  {
    std::lock_guard lock(mutex_);
    AdUnitState& unit = units_[static_cast<int>(kind)][unitId];
    const ResolvedAdBehaviour b = settings_.Resolve(kind, unitId);
    if (!unit.ready || b.outcome == AdOutcome::Failed) {
      const bool wasReady = unit.ready;
      // The ad is used up even when showing fails, and the event below starts loading the next
      // one.
      unit.ready = false;
      ScheduleLocked(0, [this, kind, unitId, video, wasReady, b](Outbox& out) {
        // Not being ready takes precedence: a video without an ad gets kNotReady, while one that
        // was ready but set to fail gets kPlayFailed.
        const char* code = !wasReady ? kNotReady : video ? kPlayFailed : kShowFailed;
        const char* message = !wasReady ? "no ad is ready" : video ? "the video failed to play" : "the ad failed to show";
        for (int i = 0; i < (b.duplicate ? 2 : 1); ++i)
          out.Notify(kind, video ? AdNotice::VideoFailed : AdNotice::ShowFailed, unitId, code, message);
        StartLoadLocked(kind, unitId);
      });
      return;
    }
    // Cleared at once, so a second show before the reload has finished is answered with kNotReady.
    unit.ready = false;
    ScheduleLocked(0, [kind, unitId, video](Outbox& out) {
      out.Notify(kind, video ? AdNotice::VideoStarted : AdNotice::Shown, unitId);
    });
    if (!presenter_) {
      // With nobody to present the ad, the settings decide how long it runs and whether it is
      // closed early. With a presenter, its callback reports both.
      ScheduleLocked(b.showSeconds, [this, kind, unitId, b](Outbox& out) {
        FinishShowLocked(kind, unitId, b.outcome != AdOutcome::ClosedEarly, b.duplicate, out);
      });
      return;
    }
    card = {kind, unitId, settings_.VideoSeconds(), settings_.CloseDelaySeconds()};
  }
  // Called after the lock is released, since the presenter may report the close before returning
  // and the callback takes mutex_.
  presenter_->ShowFullScreen(card, [this, kind, unitId, alive = std::weak_ptr<bool>(alive_)](bool watchedToEnd) {
    const auto a = alive.lock();
    if (!a || !*a) return;
    std::lock_guard lock(mutex_);
    const bool duplicate = settings_.Resolve(kind, unitId).duplicate;
    ScheduleLocked(0, [this, kind, unitId, watchedToEnd, duplicate](Outbox& out) {
      FinishShowLocked(kind, unitId, watchedToEnd, duplicate, out);
    });
  });
}

void AdNetworkSimulator::FinishShowLocked(AdKind kind, const std::string& unitId, bool watchedToEnd, bool duplicate,
                                          Outbox& out) {
  const bool video = kind == AdKind::RewardedVideo;
  // The end of the video is reported once and before the close, and not at all for interstitials
  // or videos closed early.
  if (video && watchedToEnd) out.Notify(kind, AdNotice::VideoEnded, unitId);
  // The reward travels with the close, so a duplicate close of a fully watched video carries it
  // twice. Loading the next ad begins here, not when the show starts.
  for (int i = 0; i < (duplicate ? 2 : 1); ++i)
    out.Notify(kind, AdNotice::Closed, unitId, {}, {}, video && watchedToEnd);
  StartLoadLocked(kind, unitId);
}

// ---- Notification channels ----------------------------------------------------------------------

MediationSdk::SubscriptionId AdNetworkSimulator::Subscribe(AdKind kind, Handler handler) {
  std::lock_guard lock(deliveryMutex_);
  const SubscriptionId id = nextSubscription_++;
  subscriptions_.push_back({id, kind, std::move(handler)});
  return id;
}

void AdNetworkSimulator::Unsubscribe(SubscriptionId id) {
  std::lock_guard lock(deliveryMutex_);
  std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
}

void AdNetworkSimulator::ForgetInitListener(const MediationInitListener& listener) { Forget(&listener); }
void AdNetworkSimulator::ForgetLocationListener(const UserLocationListener& listener) { Forget(&listener); }

void AdNetworkSimulator::Forget(const void* listener) {
  std::lock_guard lock(deliveryMutex_);
  awaitingAnswer_.erase(listener);
}

// ---- The session's SDK --------------------------------------------------------------------------

namespace {

// Keeps one SDK per engine, so separate engine sessions do not share ad state.
struct SdkSlot : EngineModule {
  explicit SdkSlot(Engine& e) : engine(e) {}
  Engine& engine;
  std::unique_ptr<MediationSdk> sdk;
};

}  // namespace

MediationSdk& MediationSdk::Current() {
  SdkSlot& slot = Engine::Current().GetModule<SdkSlot>();
  // Created on first use, when Install has not supplied one.
  if (!slot.sdk) slot.sdk = std::make_unique<AdNetworkSimulator>(slot.engine);
  return *slot.sdk;
}

// Replacing the SDK destroys the previous one, so references obtained from Current before this are
// no longer valid. After installing null, the next Current creates a simulator.
void MediationSdk::Install(std::unique_ptr<MediationSdk> sdk) { Engine::Current().GetModule<SdkSlot>().sdk = std::move(sdk); }

}  // namespace engine
