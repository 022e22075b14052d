#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/level/DailyPuzzleCompleteCommits.h"
#include "core/level/LevelCompleteCommits.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Vector2.h"

namespace lexiloop {

class Button;
class CoinHud;
class LevelSetCaption;
class Image;
class InventoryCommit;
class Node;
class RewardsController;
class Slider;
class Text;
class WisdomView;

// The screen after a completed level: pays out what the completion committed, in time with its
// show sequence, and offers the one way on (next level, claim the set's reward, or the intro).
// After a progress level a home button beside it pays what the screen shows and goes home
// instead; the back key does the same once the way on can be taken.
// Owns its node tree under the canvas node it is built into; the commits belong to the level.
class ResultsUI : public Behaviour {
public:
    static constexpr float POP_SECONDS = 0.3f;
    static constexpr float CLAIM_HIDE_SECONDS = 2.5f;
    static constexpr float DAILY_INTRO_DELAY = 0.5f;
    static constexpr float GIFT_BOX_GROWN_SCALE = 1.8f;
    // True when claiming the reward of the set that ends just before `nextLevel` asks for a
    // rating: that set holds RATE_POPUP_LEVEL, so the question comes whatever the sets' sizes.
    static bool IsRatePopupClaim(int nextLevel);

    static ResultsUI* Create(Node& canvasNode);

    void AnimateShow(std::shared_ptr<LevelCompleteCommits> levelCompleteCommits,
                     std::shared_ptr<DailyPuzzleCompleteCommits> dailyPuzzleCompleteCommits,
                     std::function<void()> onCompleteCallback);
    void Show();
    void Hide();
    void OnPlayButtonClick();
    void OnReturnButtonClick();
    void OnRewardClaimButtonClick();
    void OnHomeButtonClick();
    // The back key on this screen: home (as the home button, or the return button of a daily
    // puzzle or a repeat level) once the way on can be taken; nothing before.
    void OnBackKey();
    // Desktop players may also go on with Enter or Space: it presses the one usable button.
    void Update(float dt) override;

    // The levels-left text for a set of `levelCount` levels whose completed level is at place `k`
    // (0-based); empty when `nextSetLevelCount` is 0 (no set follows).
    static std::string LevelsLeftText(int levelCount, int k, int nextSetLevelCount);

    Node* titleRT = nullptr;
    Node* wisdomRT = nullptr;
    Node* rewardSliderRT = nullptr;
    Node* rewardBoxRT = nullptr;
    Node* progressInfoTextRT = nullptr;
    Node* playButtonRT = nullptr;
    Node* returnButtonRT = nullptr;
    Node* rewardClaimButtonRT = nullptr;
    Node* rewardsControllerRT = nullptr;
    Node* homeButtonRT = nullptr;
    Button* homeButton = nullptr;
    Button* playButton = nullptr;
    Button* returnButton = nullptr;
    Button* rewardClaimButton = nullptr;
    Slider* rewardSlider = nullptr;
    Text* titleText = nullptr;
    Text* playButtonText = nullptr;
    Text* progressInfoText = nullptr;
    WisdomView* wisdomView = nullptr;
    RewardsController* rewardsController = nullptr;
    CoinHud* coinHud = nullptr;
    LevelSetCaption* levelSetCaption = nullptr;
    Image* sliderFillImage = nullptr;
    Image* giftboxImage = nullptr;
    // The gift box picture shown, as an index of the gift-box pictures.
    // Shows the rating popup and runs `onClosed` when the player closes it; set by the screen
    // that owns that popup. Without it the claim goes straight on.
    std::function<void(std::function<void()> onClosed)> showRatePopup;

    int giftboxSpriteIndex = 0;
    std::shared_ptr<InventoryCommit> levelSetRewardsCommit;
    std::shared_ptr<InventoryCommit> dailyPuzzleRewardsCommit;
    SequencePtr sequence;

private:
    void ShowGiftbox(int index);
    void ShowProgress(const LevelCompleteCommits& commits, std::function<void()> onComplete);
    void ShowDaily(const DailyPuzzleCompleteCommits& commits, std::function<void()> onComplete);
    void ShowRepeat(std::function<void()> onComplete);
    void ReportWisdomAchievements(int wisdom);
    void FillRewardRow(const std::shared_ptr<InventoryCommit>& commit);
    void ClearRewardRow();
    void BindButtons();
    void UnbindButtons();
    void Pop(Node* block, float at);
    void NextLevel();
    void ToIntro(float delay);
    // The last level of the game is done: its moment, then the home screen.
    void ShowFinale(int lastLevel);
    // Flies the set's reward row to its counters; the commit is paid when the first coin lands.
    void FlyLevelSetRewards();
    Vector2 RewardRowWorldPosition() const;

    bool dailySubmitted_ = false;
    bool dailyLeft_ = false;
};

}  // namespace lexiloop
