#pragma once

#include <memory>
#include <string>

#include "platform/ads/IAdsSdk.h"

namespace lexiloop {

class IPreferences;

// Owns the rewarded ads: initialises the ads SDK at start-up, keeps one rewarded ad loading or
// loaded, shows it on request and pays REWARDED_AD_COINS through the ledger only when the SDK
// reports the reward earned. Borrows the SDK and the preferences (the ad unit setting).
class AdMobManager {
public:
    static AdMobManager* Instance;
    static constexpr const char* TEST_REWARDED_UNIT = "ca-app-pub-3940256099942544/5224354917";
    // The setting that names the rewarded ad unit of production builds.
    static constexpr const char* REWARDED_UNIT_PREFERENCE = "RewardedAdUnitId";

    AdMobManager(IAdsSdk& sdk, IPreferences& preferences) : sdk_(sdk), preferences_(preferences) {}
    AdMobManager(const AdMobManager&) = delete;
    AdMobManager& operator=(const AdMobManager&) = delete;

    std::unique_ptr<IRewardedAd> rewardedAd;
    bool useTestUnits = true;
    bool isReady = false;

    void Init();
    void RequestRewardedAd();
    bool IsRewardedAdAvailable() const;
    void ShowRewardedAd();
    std::string RewardedAdUnitId() const;

private:
    void OnInitComplete();
    void OnUserEarnedReward();
    void OnAdClosed();

    IAdsSdk& sdk_;
    IPreferences& preferences_;
};

}  // namespace lexiloop
