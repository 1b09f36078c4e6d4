/*
 * Chooses the log text for an SDK notice. MediationNoticeLine tries the ad source table first,
 * then the banner or full-screen table by ad kind, and adds the unit id and error details. An
 * empty result also means that MediationChannel does not pass the notice to its unit, so removing
 * an entry changes ad flow as well as logging.
 */
#include "ads/mediation_notice_lines.h"

using engine::AdKind;
using engine::AdNotice;

namespace {

// Selects the label before the error code, \"--code:\" or \"--erg.code:\"; both print the same
// errorCode, followed by the message.
enum class Details { None, Code, ErgCode };

struct Line {
  const char* prefix;
  Details details = Details::None;
};

std::optional<Line> SourceLine(AdNotice notice) {
  switch (notice) {
    case AdNotice::SourceLoadStarted: return Line{"Developer startLoadingADSource------"};
    case AdNotice::SourceLoadFilled: return Line{"Developer finishLoadingADSource------"};
    case AdNotice::SourceLoadFailed: return Line{"Developer failToLoadADSource------"};
    case AdNotice::SourceBidStarted: return Line{"Developer startBiddingADSource------"};
    case AdNotice::SourceBidFilled: return Line{"Developer finishBiddingADSource------"};
    case AdNotice::SourceBidFailed: return Line{"Developer failBiddingADSource------"};
    // Not a source notice: the caller goes on to the table of the ad kind.
    default: return std::nullopt;
  }
}

// MediationBanner settles its task on Impression and LoadFailed, so those two entries must stay.
std::optional<Line> BannerLine(AdNotice notice) {
  switch (notice) {
    case AdNotice::AutoRefreshed: return Line{"Developer callback onAdAutoRefresh :"};
    case AdNotice::AutoRefreshFailed: return Line{"Developer callback onAdAutoRefreshFail : ", Details::Code};
    case AdNotice::Clicked: return Line{"Developer callback onAdClick :"};
    case AdNotice::Closed: return Line{"Developer callback onAdClose :"};
    case AdNotice::Impression: return Line{"Developer callback onAdImpress :"};
    case AdNotice::Loaded: return Line{"Developer callback onAdLoad :"};
    case AdNotice::LoadFailed: return Line{"Developer callback onAdLoadFail : : ", Details::Code};
    case AdNotice::CloseButtonTapped: return Line{"Developer callback onAdCloseButtonTapped :"};
    default: return std::nullopt;
  }
}

// Interstitial and rewarded-video units share most of their lines.
std::optional<Line> FullScreenLine(AdNotice notice, bool video) {
  // MediationInterstitial waits for Closed, ShowFailed and VideoFailed, so these need a line when
  // `video` is false.
  switch (notice) {
    case AdNotice::Clicked: return Line{"Developer callback onInterstitialAdClick :"};
    case AdNotice::Closed: return Line{"Developer callback onInterstitialAdClose :"};
    case AdNotice::Loaded: return Line{"Developer callback onInterstitialAdLoad :"};
    case AdNotice::LoadFailed: return Line{"Developer callback onInterstitialAdLoadFail :", Details::ErgCode};
    case AdNotice::VideoEnded: return Line{"Developer callback onInterstitialAdEndPlayingVideo :"};
    case AdNotice::VideoFailed: return Line{"Developer callback onInterstitialAdFailedToPlayVideo :", Details::Code};
    case AdNotice::VideoStarted:
      return Line{video ? "Developer callback onRewardedVideoAdAgainPlayStart :"
                        : "Developer callback onInterstitialAdStartPlayingVideo :"};
    case AdNotice::Shown:
      if (!video) return Line{"Developer callback onInterstitialAdShow :"};
      // For rewarded video, Shown and ShowFailed give no line and so do not reach the unit's
      // handler.
      return std::nullopt;
    case AdNotice::ShowFailed:
      if (!video) return Line{"Developer callback onInterstitialAdFailedToShow :"};
      return std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> MediationNoticeLine(const engine::AdNotification& n) {
  // Source lines are the bare prefix, without unit id or error details.
  if (const std::optional<Line> source = SourceLine(n.notice)) return std::string(source->prefix);
  const std::optional<Line> line =
      n.kind == AdKind::Banner ? BannerLine(n.notice) : FullScreenLine(n.notice, n.kind == AdKind::RewardedVideo);
  if (!line) return std::nullopt;
  // A banner LoadFailed for unit \"u1\" with code \"7\" and message \"none\" gives \"Developer
  // callback onAdLoadFail : : u1--code:7--msg:none\".
  std::string text = line->prefix + n.unitId;
  if (line->details != Details::None)
    text += (line->details == Details::ErgCode ? "--erg.code:" : "--code:") + n.errorCode + "--msg:" + n.errorMessage;
  return text;
}
