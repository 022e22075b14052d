#pragma once

#include <memory>
#include <string>

#include "platform/ads/IAdsSdk.h"
#include "platform/engine/LifeToken.h"

namespace lexiloop {

class Engine;
class IPreferences;

// The desktop game's ads SDK, serving only the published test units as the real SDK does for
// them: initialisation completes after a short delay, a load after another (or fails when the
// LOAD_FAILS_PREFERENCE setting is 1, or for any other unit), and showing draws a full-screen
// test ad with a countdown; its close button appears at the end and pays the reward, the skip
// button before it closes without. Timings are real time. Borrows the engine and preferences.
class TestAdsProvider : public IAdsSdk {
public:
    static constexpr const char* REWARDED_TEST_UNIT = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* LOAD_FAILS_PREFERENCE = "TestAdsLoadFails";
    static constexpr float INIT_SECONDS = 0.5f;
    static constexpr float LOAD_SECONDS = 1.0f;
    static constexpr float AD_SECONDS = 5.0f;
    // Above the store's sheet, below the reward flights.
    static constexpr int AD_SORTING_ORDER = 26000;

    TestAdsProvider(Engine& engine, IPreferences& preferences) : engine_(engine), preferences_(preferences) {}

    void SetRequestConfiguration() override {}
    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    const LifeToken& lifeToken() const { return token_; }

private:
    Engine& engine_;
    IPreferences& preferences_;
    bool initialized_ = false;
    LifeToken token_;
};

}  // namespace lexiloop
