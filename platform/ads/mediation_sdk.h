#pragma once
// The ad-mediation SDK as the game reaches it: initialisation, the user's region and consent,
// one banner client, and the auto-loading interstitial and rewarded-video clients. A phone build
// puts the real SDK behind this interface; everywhere else the ad network simulator answers
// (platform/ads/ad_network_simulator.h).
//
// Threads: every operation is called on the main thread. Answers (init, region) and notifications
// arrive on the SDK's own thread, as a real SDK's bridge delivers them, so whoever acts on them
// hands them to the main thread first (platform/core/main_thread.h).
//
// Notifications: the SDK keeps one shared channel per ad kind. Every subscriber of a kind hears
// every notification of that kind; each carries the unit id (placement id) it is about.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AdKind : int { Banner = 0, Interstitial = 1, RewardedVideo = 2 };
constexpr int kAdKindCount = 3;
const char* AdKindName(AdKind kind);  // "banner", "interstitial", "rewarded"

enum class AdNotice : int {
  Loaded,
  LoadFailed,
  Shown,              // a full-screen ad opened
  ShowFailed,         // a full-screen ad could not open
  Impression,         // a banner was seen
  Clicked,
  Closed,             // a full-screen ad closed; for rewarded videos `rewarded` says whether it was earned
  CloseButtonTapped,  // banner
  AutoRefreshed,      // banner
  AutoRefreshFailed,  // banner
  VideoStarted,
  VideoEnded,
  VideoFailed,  // the video could not play
  // One network source of the mediation's waterfall or bidding round (no unit id).
  SourceLoadStarted,
  SourceLoadFilled,
  SourceLoadFailed,
  SourceBidStarted,
  SourceBidFilled,
  SourceBidFailed,
};

struct AdNotification {
  AdKind kind = AdKind::Banner;
  AdNotice notice = AdNotice::Loaded;
  std::string unitId;
  std::string errorCode;     // failures only
  std::string errorMessage;  // failures only
  bool rewarded = false;     // rewarded-video close only
};

// What a banner load asks for.
struct BannerLoadExtras {
  int widthPixels = 0;
  int heightPixels = 0;
  int adaptiveWidthPixels = 0;
  bool adaptivePortrait = true;
};

enum class BannerPosition : int { Bottom = 0, Top = 1 };

class MediationInitListener {
 public:
  virtual ~MediationInitListener() = default;
  virtual void initSuccess() = 0;
  virtual void initFail(const std::string& message) = 0;
};

class UserLocationListener {
 public:
  virtual ~UserLocationListener() = default;
  virtual void didGetUserLocation(int location) = 0;
};

class MediationSdk {
 public:
  // The user's region as the region request answers it.
  static constexpr int kLocationUnknown = 0;
  static constexpr int kLocationInEU = 1;
  static constexpr int kLocationOutOfEU = 2;
  // The consent levels.
  static constexpr int kConsentPersonalized = 0;
  static constexpr int kConsentNonPersonalized = 1;
  static constexpr int kConsentUnknown = 2;

  using Handler = std::function<void(const AdNotification&)>;
  using SubscriptionId = uint64_t;

  virtual ~MediationSdk() = default;

  // ---- Core ---------------------------------------------------------------------------------
  virtual void SetDebugLog(bool on) = 0;
  // Answered once through the listener's didGetUserLocation.
  virtual void RequestUserLocation(UserLocationListener& listener) = 0;
  // Answered once through initSuccess or initFail.
  virtual void Initialize(const std::string& appId, const std::string& appKey, MediationInitListener& listener) = 0;
  virtual int ConsentLevel() const = 0;
  virtual void ShowConsentDialog() = 0;

  // ---- Banner client ----------------------------------------------------------------------------
  virtual void LoadBanner(const std::string& unitId, const BannerLoadExtras& extras) = 0;
  // A short description of the unit's banner ("loaded", "loading", "failed", "unknown").
  virtual std::string BannerStatus(const std::string& unitId) const = 0;
  virtual void ShowBanner(const std::string& unitId, BannerPosition position) = 0;
  virtual void HideBanner(const std::string& unitId) = 0;

  // ---- Auto-loading interstitial and rewarded-video clients (kind Interstitial or RewardedVideo) -
  virtual void AddAutoLoad(AdKind kind, const std::vector<std::string>& unitIds) = 0;
  virtual bool IsAutoLoadedReady(AdKind kind, const std::string& unitId) const = 0;
  virtual void ShowAutoLoaded(AdKind kind, const std::string& unitId) = 0;

  // ---- Notification channels ------------------------------------------------------------------
  virtual SubscriptionId Subscribe(AdKind kind, Handler handler) = 0;
  // Returns once no notification is being delivered to that handler; none arrives afterwards.
  virtual void Unsubscribe(SubscriptionId id) = 0;
  // Drop the answers still owed to a listener, as Unsubscribe does.
  virtual void ForgetInitListener(const MediationInitListener& listener) = 0;
  virtual void ForgetLocationListener(const UserLocationListener& listener) = 0;

  // The current engine's SDK: the one a front end installed, else an ad network simulator with
  // its default settings. It goes with the engine (its thread stops then).
  static MediationSdk& Current();
  static void Install(std::unique_ptr<MediationSdk> sdk);
};

}  // namespace engine
