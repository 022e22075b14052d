#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lexiloop {

// One rewarded video ad of the ads SDK: load it, show it once. Events come on the main thread.
class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    // Draws the ad over the game; nothing when it is not loaded or was shown already.
    virtual void Show() = 0;

    std::function<void()> onAdLoaded;
    std::function<void(const std::string& error)> onAdFailedToLoad;
    // The player watched to the end: the reward is theirs. Raised before onAdClosed.
    std::function<void()> onUserEarnedReward;
    std::function<void()> onAdClosed;
};

// The mobile ads SDK: initialised once, then makes rewarded ads for an ad unit.
class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;
    virtual void SetRequestConfiguration() = 0;
    // `onComplete` runs once, later, when the SDK is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::unique_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace lexiloop
