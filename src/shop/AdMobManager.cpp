/*
 * Keeps a cycle going around a single rewarded ad: the SDK's initialisation requests the first
 * one, and closing an ad requests the next. isReady gates the cycle, so requesting or showing
 * before initialisation does nothing. The reward callback books the coins through DataManager,
 * reports quest progress and hides the ad popup if it is visible.
 */
#include "shop/AdMobManager.h"

#include "core/data/DataManager.h"
#include "core/flow/GameConfig.h"
#include "features/quests/QuestManager.h"
#include "platform/Log.h"
#include "platform/storage/IPreferences.h"
#include "shell/popups/PopupManager.h"
#include "shell/rewards/TweenManager.h"
#include "shop/RewardedAdPopup.h"

namespace lexiloop {

AdMobManager* AdMobManager::Instance = nullptr;

void AdMobManager::Init() {
    sdk_.SetRequestConfiguration();
    // The SDK calls back on the main thread (the test provider runs there).
    sdk_.Initialize([this] { OnInitComplete(); });
}

void AdMobManager::OnInitComplete() {
    isReady = true;
    RequestRewardedAd();
    Log::Info("[AdMobManager] Ads ready");
}

std::string AdMobManager::RewardedAdUnitId() const {
    // Test units take precedence over the preference, and an unset preference falls back to the
    // test unit as well.
    if (useTestUnits) return TEST_REWARDED_UNIT;
    return preferences_.GetString(REWARDED_UNIT_PREFERENCE, TEST_REWARDED_UNIT);
}

void AdMobManager::RequestRewardedAd() {
    if (!isReady) return;
    rewardedAd = sdk_.CreateRewardedAd(RewardedAdUnitId());
    // Both callbacks are set before LoadAd, so the ad has its handlers before it can report
    // anything.
    rewardedAd->onUserEarnedReward = [this] { OnUserEarnedReward(); };
    rewardedAd->onAdClosed = [this] { OnAdClosed(); };
    rewardedAd->LoadAd();
}

bool AdMobManager::IsRewardedAdAvailable() const { return isReady && rewardedAd && rewardedAd->IsLoaded(); }

void AdMobManager::ShowRewardedAd() {
    if (IsRewardedAdAvailable()) rewardedAd->Show();
}

void AdMobManager::OnUserEarnedReward() {
    DataManager* data = DataManager::Instance;
    if (!data || !data->IsReady()) return;
    auto commit = data->CommitToInventory(InventoryData(InventoryType::Coin, GameConfig::REWARDED_AD_COINS));
    // With a TweenManager the coins are submitted from the animation's callback, which keeps its
    // own copy of commit; without one they are submitted at once.
    if (TweenManager::Instance) {
        TweenManager::Instance->CreateTween(
            commit->GetInventoryDataList()->front(), Vector3{0, 0, 0},
            [commit] {
                // Looked up again because the callback can run after this method has returned,
                // when Instance may be null.
                if (DataManager::Instance) DataManager::Instance->SubmitToInventory(commit);
            },
            [] {}, 1.0f);
    } else {
        data->SubmitToInventory(commit);
    }
    if (QuestManager::Instance) QuestManager::Instance->ReportProgress(QuestType::WatchXAds, 1);
    data->Save();
    PopupManager* popups = PopupManager::Instance;
    if (popups && popups->rewardedAdPopup && popups->IsPopupVisible(*popups->rewardedAdPopup))
        popups->AnimateHidePopup(*popups->rewardedAdPopup, [] {});
}

void AdMobManager::OnAdClosed() { RequestRewardedAd(); }

}  // namespace lexiloop
