#pragma once
// The analytics start-up services that Analysis runs, and the one it has: the social SDK, started
// (or, when already started, told of this app activation) with advertiser tracking enabled.
class IAnalysis {
 public:
  virtual ~IAnalysis() = default;
  virtual void Init() = 0;
};

class SocialSdkWrapper : public IAnalysis {
 public:
  void Init() override;

 private:
  static void OnSocialSdkInitialized();
  static void OnSocialSdkHideGame(bool isGameShown);
};
