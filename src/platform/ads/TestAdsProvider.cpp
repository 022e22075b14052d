/*
 * Imitates an ads SDK on top of the engine's delayed calls. Initialize reports back after a fixed
 * wait; CreateRewardedAd hands out ads that can each be shown once. Each delayed or screen
 * callback holds a Weak handle and looks its target up again, so dropping the provider or the ad
 * turns a pending callback into a no-op. Whether a load succeeds is decided when its wait ends,
 * not when LoadAd is called.
 */
#include "platform/ads/TestAdsProvider.h"

#include <utility>

#include "platform/Log.h"
#include "platform/ads/TestAdScreen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Weak.h"
#include "platform/storage/IPreferences.h"

namespace lexiloop {

namespace {

// A rewarded ad of the test provider. Its callbacks run later, from the engine's real-time
// delayed calls, and only while the ad object lives.
class TestRewardedAd : public IRewardedAd {
public:
    TestRewardedAd(Engine& engine, IPreferences& preferences, std::string unitId)
        : engine_(engine), preferences_(preferences), unitId_(std::move(unitId)) {}
    ~TestRewardedAd() override {
        // An ad dropped while on screen takes its screen along; onClose is cleared first so
        // nothing is reported for it.
        if (TestAdScreen* screen = screen_.Get()) {
            screen->onClose = nullptr;
            screen->node().Destroy();
        }
    }

    void LoadAd() override {
        // A failed load leaves both flags false, so LoadAd may be called again; a successful one
        // blocks further loads for good, even after the ad was shown.
        if (loading_ || loaded_) return;
        loading_ = true;
        Weak<TestRewardedAd> self(this);
        engine_.tweens().DelayedCall(TestAdsProvider::LOAD_SECONDS, [self] {
            if (TestRewardedAd* ad = self.Get()) ad->FinishLoad();
        }, TimeMode::Real);
    }
    bool IsLoaded() const override { return loaded_ && !shown_; }
    void Show() override {
        if (!IsLoaded()) return;
        // Set before the screen opens, so a repeated Show finds IsLoaded false and cannot stack
        // two ads.
        shown_ = true;
        TestAdScreen* screen = TestAdScreen::Open(engine_.scene().root(), TestAdsProvider::AD_SECONDS);
        screen_ = screen;
        Weak<TestRewardedAd> self(this);
        screen->onClose = [self](bool watched) {
            TestRewardedAd* ad = self.Get();
            if (!ad) return;
            if (watched && ad->onUserEarnedReward) ad->onUserEarnedReward();
            // The reward's handler may have dropped this ad; ask again.
            if ((ad = self.Get()) && ad->onAdClosed) ad->onAdClosed();
        };
    }
    const LifeToken& lifeToken() const { return token_; }

private:
    void FinishLoad() {
        loading_ = false;
        std::string error;
        // The unit is checked first, so a wrong unit reports its own error even when the
        // preference also forces a failure.
        if (unitId_ != TestAdsProvider::REWARDED_TEST_UNIT) error = "No fill: only the test units serve ads here";
        else if (preferences_.GetInt(TestAdsProvider::LOAD_FAILS_PREFERENCE) == 1) error = "No fill";
        if (!error.empty()) {
            Log::Warning("[TestAds] Rewarded ad failed to load: " + error);
            if (onAdFailedToLoad) onAdFailedToLoad(error);
            return;
        }
        loaded_ = true;
        if (onAdLoaded) onAdLoaded();
    }

    Engine& engine_;
    IPreferences& preferences_;
    std::string unitId_;
    bool loading_ = false;
    bool loaded_ = false;
    bool shown_ = false;
    Weak<TestAdScreen> screen_;
    LifeToken token_;
};

}  // namespace

void TestAdsProvider::Initialize(std::function<void()> onComplete) {
    Weak<TestAdsProvider> self(this);
    engine_.tweens().DelayedCall(INIT_SECONDS, [self, onComplete = std::move(onComplete)] {
        TestAdsProvider* provider = self.Get();
        if (!provider) return;
        provider->initialized_ = true;
        if (onComplete) onComplete();
    }, TimeMode::Real);
}

std::unique_ptr<IRewardedAd> TestAdsProvider::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_unique<TestRewardedAd>(engine_, preferences_, adUnitId);
}

}  // namespace lexiloop
