#include "play/results/ResultsUI.h"

#include <array>
#include <cstdint>
#include <utility>

#include "core/data/DataManager.h"
#include "core/flow/ChapterManager.h"
#include "core/flow/GameConfig.h"
#include "core/flow/GameStateManager.h"
#include "features/dailygift/DailyGiftManager.h"
#include "features/dailypuzzle/DailyPuzzleManager.h"
#include "features/quests/QuestManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "play/GameUI.h"
#include "play/PlayWidgets.h"
#include "play/results/LevelSetCaption.h"
#include "services/analytics/AchievementIds.h"
#include "services/analytics/AchievementReporterManager.h"
#include "services/analytics/LogManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/background/DarkModeShade.h"
#include "shell/rewards/RewardItem.h"
#include "shell/rewards/RewardsController.h"
#include "shell/rewards/SpriteReferences.h"
#include "shell/rewards/TweenManager.h"
#include "shell/rewards/WisdomView.h"
#include "shop/CoinHud.h"
#include "shell/background/BackgroundController.h"
#include "shell/background/MaterialReferences.h"

namespace lexiloop {

namespace {

constexpr Vector2 TITLE_AT{0, 560};
constexpr Vector2 WISDOM_AT{0, 330};
constexpr Vector2 SLIDER_AT{-70, 90};
constexpr Vector2 SLIDER_SIZE{640, 64};
constexpr Vector2 GIFT_AT{330, 100};
constexpr Vector2 INFO_AT{0, -70};
constexpr Vector2 REWARDS_AT{0, 90};
constexpr Vector2 BUTTON_AT{0, -430};
constexpr Vector2 BUTTON_SIZE{600, 160};
constexpr Vector2 HOME_BUTTON{150, 150};

// Gives the first entry of the type, or null for a missing commit, a missing list or no match. The
// result points into the commit's list, so the caller has to hold the commit while using it.
const InventoryData* FindItem(const std::shared_ptr<InventoryCommit>& commit, InventoryType type) {
    if (!commit || !commit->GetInventoryDataList()) return nullptr;
    for (const auto& item : *commit->GetInventoryDataList()) {
        if (item.type == type) return &item;
    }
    return nullptr;
}

// A flight starts at its reward item, or at the row when the row has no such item.
Vector3 FlightStart(const RewardsController& row, InventoryType type, Vector3 fallback) {
    if (RewardItem* item = row.GetRewardItem(type)) return item->node().position();
    return fallback;
}

}  // namespace

ResultsUI* ResultsUI::Create(Node& canvasNode) {
    Node* root = PlayWidgets::Block(&canvasNode, "ResultsUI", {0, 0}, {1080, 1920});
    root->rectTransform()->Stretch();
    auto* ui = root->AddComponent<ResultsUI>();

    // Narrow enough that every title breaks before "COMPLETE", wide enough for "DAILY PUZZLE".
    ui->titleRT = PlayWidgets::Block(root, "title", TITLE_AT, {860, 220});
    ui->titleText = PlayWidgets::Label(ui->titleRT, "", 96, Color::White());

    ui->wisdomRT = PlayWidgets::Block(root, "wisdom", WISDOM_AT, {340, 120});
    DarkModeShade::Dim(*PlayWidgets::Plate(ui->wisdomRT, PlayWidgets::PANEL, 60));
    ui->wisdomView = WisdomView::Create(*ui->wisdomRT);
    // Dark on the light plate.
    ui->wisdomView->node().Find("Amount")->GetComponent<Text>()->color = PlayWidgets::INK;

    ui->rewardSliderRT = PlayWidgets::Block(root, "slider", SLIDER_AT, SLIDER_SIZE);
    PlayWidgets::Plate(ui->rewardSliderRT, Color::Black().WithAlpha(0.3f), SLIDER_SIZE.y / 2);
    Node* fill = PlayWidgets::Block(ui->rewardSliderRT, "fill", {0, 0}, SLIDER_SIZE);
    fill->rectTransform()->Stretch({8, 8}, {8, 8});
    ui->sliderFillImage = PlayWidgets::Plate(fill, Color::White(), SLIDER_SIZE.y / 2 - 8);
    ui->rewardSlider = ui->rewardSliderRT->AddComponent<Slider>();
    ui->rewardSlider->fillRect = fill->rectTransform();

    ui->rewardBoxRT = PlayWidgets::Block(root, "giftbox", GIFT_AT, {190, 190});
    ui->giftboxImage = ui->rewardBoxRT->AddComponent<Image>();
    ui->giftboxImage->preserveAspect = true;

    ui->progressInfoTextRT = PlayWidgets::Block(root, "levels left", INFO_AT, {640, 96});
    // A dim chip: the line sits where the sun of many pictures shines.
    PlayWidgets::Plate(ui->progressInfoTextRT, Color::Black().WithAlpha(0.25f), 48)->raycastTarget = false;
    ui->progressInfoText = PlayWidgets::Label(ui->progressInfoTextRT, "", 60, Color::White());

    ui->rewardsControllerRT = PlayWidgets::Block(root, "rewards", REWARDS_AT, {860, 300});
    ui->rewardsController = RewardsController::Create(*ui->rewardsControllerRT);

    ui->playButton = PlayWidgets::MakeButton(root, "play", BUTTON_AT, BUTTON_SIZE, PlayWidgets::BUTTON, "",
                                             &ui->playButtonText);
    ui->playButtonRT = ui->playButton->node().parent();
    ui->rewardClaimButton =
        PlayWidgets::MakeButton(root, "claim", BUTTON_AT, BUTTON_SIZE, PlayWidgets::BUTTON_ALT, "CLAIM");
    ui->rewardClaimButtonRT = ui->rewardClaimButton->node().parent();
    ui->returnButton = PlayWidgets::MakeButton(root, "return", BUTTON_AT, BUTTON_SIZE, PlayWidgets::BUTTON, "CONTINUE");
    ui->returnButtonRT = ui->returnButton->node().parent();
    // Where the play screen has its back button, across from the coins.
    ui->homeButtonRT = PlayWidgets::Block(root, "home", {0, 0}, HOME_BUTTON);
    RectTransform* home = ui->homeButtonRT->rectTransform();
    home->anchorMin = home->anchorMax = {0.0f, 1.0f};
    home->anchoredPosition = {110.0f, GameUI::COIN_HUD_AT.y};
    PlayWidgets::Plate(PlayWidgets::Block(ui->homeButtonRT, "shadow", {0, -8}, HOME_BUTTON), Color::Black().WithAlpha(0.22f),
                       HOME_BUTTON.y / 2)
        ->raycastTarget = false;
    Node* homeFace = PlayWidgets::Block(ui->homeButtonRT, "face", {0, 0}, HOME_BUTTON);
    Image* homePlate = PlayWidgets::Plate(homeFace, Color::White().WithAlpha(0.92f), HOME_BUTTON.y / 2);
    Image* homeIcon = PlayWidgets::Icon(PlayWidgets::Block(homeFace, "icon", {0, 0}, {96, 96}), "Home", 96);
    homeIcon->color = PlayWidgets::INK;
    homeIcon->raycastTarget = false;
    ui->homeButton = homeFace->AddComponent<Button>();
    ui->homeButton->targetGraphic = homePlate;
    ui->coinHud = CoinHud::Create(*root);
    RectTransform* coins = ui->coinHud->node().rectTransform();
    coins->anchorMin = coins->anchorMax = {1.0f, 1.0f};
    coins->anchoredPosition = GameUI::COIN_HUD_AT;
    root->SetActive(false);
    // Beside the results, not under them: it stays up while they hide and the next set comes in.
    ui->levelSetCaption = LevelSetCaption::Create(canvasNode);
    return ui;
}

// Counts the levels still to play after the current one, where k is its zero-based place in the
// set. With 5 levels and k = 2 it gives 5 - 2 - 1 = 2, "2 LEVELS LEFT!"; with k = 3 it gives "1
// LEVEL LEFT!". An empty next set yields no text.
std::string ResultsUI::LevelsLeftText(int levelCount, int k, int nextSetLevelCount) {
    if (nextSetLevelCount == 0) return "";
    const int r = levelCount - k - 1;
    return std::to_string(r) + (r > 1 ? " LEVELS LEFT!" : " LEVEL LEFT!");
}

void ResultsUI::Show() {
    node().SetActive(true);
    BindButtons();
}

// The mirror of Show: listeners are bound only while the screen is active.
void ResultsUI::Hide() {
    UnbindButtons();
    node().SetActive(false);
}

// Lets Return and Space stand in for a click on the button now on offer. While a timeline runs all
// three are disabled, so the keys do nothing, and each click handler disables its own button
// first, so a second press cannot repeat the action.
void ResultsUI::Update(float) {
    const Input& input = engine().input();
    if (!input.GetKeyDown(Key::Return) && !input.GetKeyDown(Key::Space)) return;
    // Behind a popup no button is interactable, as for the pointer.
    for (Button* button : {rewardClaimButton, playButton, returnButton}) {
        if (button->IsInteractable()) {
            button->Click();
            return;
        }
    }
}

void ResultsUI::OnBackKey() {
    // Behind a popup nothing is interactable, and the popup takes the key anyway.
    if (homeButtonRT->activeSelf() && homeButton->IsInteractable()) {
        homeButton->Click();
    } else if (returnButton->IsInteractable()) {
        returnButton->Click();
    }
}

void ResultsUI::BindButtons() {
    UnbindButtons();
    homeButton->AddListener([this] { OnHomeButtonClick(); });
    playButton->AddListener([this] { OnPlayButtonClick(); });
    returnButton->AddListener([this] { OnReturnButtonClick(); });
    rewardClaimButton->AddListener([this] { OnRewardClaimButtonClick(); });
}

void ResultsUI::UnbindButtons() {
    homeButton->RemoveAllListeners();
    playButton->RemoveAllListeners();
    returnButton->RemoveAllListeners();
    rewardClaimButton->RemoveAllListeners();
}

void ResultsUI::ShowGiftbox(int index) {
    // The index is recorded even when no sprite references exist; the image then keeps the texture
    // it had.
    giftboxSpriteIndex = index;
    if (SpriteReferences::Instance) giftboxImage->texture = SpriteReferences::Instance->GetGiftboxSprite(index).texture;
}

// Adds a block's grow-in to the current sequence, starting at the given second. It needs the
// sequence made by AnimateShow and a block at zero scale; OutBack overshoots full size a little
// before settling.
void ResultsUI::Pop(Node* block, float at) {
    sequence->Insert(at, engine().tweens().Scale(block, 1.0f, POP_SECONDS)->SetEase(Ease::OutBack));
}

void ResultsUI::AnimateShow(std::shared_ptr<LevelCompleteCommits> levelCompleteCommits,
                            std::shared_ptr<DailyPuzzleCompleteCommits> dailyPuzzleCompleteCommits,
                            std::function<void()> onCompleteCallback) {
    Show();
    levelSetRewardsCommit = levelCompleteCommits ? levelCompleteCommits->levelSetRewardsCommit : nullptr;
    dailyPuzzleRewardsCommit = dailyPuzzleCompleteCommits ? dailyPuzzleCompleteCommits->rewardsCommit : nullptr;
    dailySubmitted_ = dailyLeft_ = false;
    playButton->interactable = returnButton->interactable = rewardClaimButton->interactable = false;
    homeButton->interactable = false;
    // Only a progress level has a way on besides home.
    homeButtonRT->SetActive(levelCompleteCommits != nullptr);

    wisdomView->Refresh();
    const LevelModel* model = GameStateManager::Instance->GetLevelModel().get();
    const int levelNo = model ? model->levelNo : 0;
    titleText->text = dailyPuzzleCompleteCommits ? "DAILY PUZZLE COMPLETE" : "LEVEL " + std::to_string(levelNo) + " COMPLETE";

    for (Node* block : {titleRT, wisdomRT, rewardSliderRT, rewardBoxRT, progressInfoTextRT, playButtonRT,
                        returnButtonRT, rewardClaimButtonRT, rewardsControllerRT, homeButtonRT}) {
        block->SetLocalScale(0.0f);
    }
    sliderFillImage->color = Color::White();
    sliderFillImage->material =
        MaterialReferences::Instance ? MaterialReferences::Instance->GetMaterial(MaterialRefTypes::SliderGradientLevelSet)
                                     : nullptr;
    if (sequence) sequence->Kill();
    sequence = engine().tweens().Sequence();
    sequence->SetLink(&node());

    if (levelCompleteCommits) {
        ShowProgress(*levelCompleteCommits, std::move(onCompleteCallback));
    } else if (dailyPuzzleCompleteCommits) {
        ShowDaily(*dailyPuzzleCompleteCommits, std::move(onCompleteCallback));
    } else {
        ShowRepeat(std::move(onCompleteCallback));
    }
}

void ResultsUI::ShowProgress(const LevelCompleteCommits& commits, std::function<void()> onComplete) {
    DataManager& data = *DataManager::Instance;
    TweenRunner& tweens = engine().tweens();
    ShowGiftbox(DailyGiftManager::Instance->GetLevelSetGiftBoxSpriteIndex());

    const int completed = data.GetInventoryValue(InventoryType::Level);
    // The counter shows the old wisdom until the sequence counts it up.
    wisdomView->HoldInventoryListener();
    data.SubmitToInventory(commits.wisdomCommit);
    const int wisdom = data.GetInventoryValue(InventoryType::Wisdom);
    ReportWisdomAchievements(wisdom);
    data.SubmitToInventory(commits.levelCommit);
    const int next = data.GetInventoryValue(InventoryType::Level);
    // Every completion moves the level and wisdom quests, with or without extra words.
    if (QuestManager::Instance) {
        QuestManager::Instance->SetProgress(QuestType::ReachXWisdom, wisdom);
        QuestManager::Instance->SetProgress(QuestType::ReachXLevel, next);
    }
    playButtonText->text = "LEVEL " + std::to_string(next);

    const LevelSetData set = ChapterManager::Instance->GetLevelSet(GameMode::Progress, completed);
    const LevelSetData nextSet = ChapterManager::Instance->GetLevelSet(GameMode::Progress, next);
    const int k = completed - set.startLevelNo;
    const bool sameSet = set.startLevelNo == nextSet.startLevelNo && set.endLevelNo == nextSet.endLevelNo;
    const int target = sameSet ? k + 1 : set.levelCount;
    const float count = set.levelCount > 0 ? static_cast<float>(set.levelCount) : 1.0f;

    if (levelSetRewardsCommit) {
        FillRewardRow(levelSetRewardsCommit);
        progressInfoTextRT->SetActive(false);
    } else {
        ClearRewardRow();
        progressInfoTextRT->SetActive(true);
    }
    progressInfoText->text = LevelsLeftText(set.levelCount, k, nextSet.levelCount);
    rewardSlider->SetValue(static_cast<float>(k) / count);

    Pop(titleRT, 0.0f);
    sequence->Insert(0.4f, tweens.Scale(wisdomRT, 0.9f, 0.3f)->SetEase(Ease::OutBack));
    Pop(rewardSliderRT, 0.8f);
    Pop(rewardBoxRT, 0.8f);
    sequence->Insert(1.2f, tweens.Scale(wisdomRT, 1.0f, 0.5f)->SetEase(Ease::InSine));
    sequence->InsertCallback(1.2f, [this] {
        TweenPtr countUp = wisdomView->AnimateIncrease(0.3f);
        if (countUp) {
            countUp->OnComplete([this] { wisdomView->ResumeInventoryListener(); });
        } else {
            wisdomView->ResumeInventoryListener();
        }
    });
    sequence->Insert(1.6f, tweens.SliderValue(rewardSlider, static_cast<float>(target) / count, 0.3f));

    if (levelSetRewardsCommit) {
        const Vector2 boxAt = rewardBoxRT->rectTransform()->anchoredPosition;
        sequence->Insert(2.0f, tweens.Scale(rewardSliderRT, 0.0f, 0.3f));
        sequence->Insert(2.0f, tweens.AnchorPosX(rewardBoxRT->rectTransform(), 0.0f, 0.3f));
        sequence->Insert(2.0f, tweens.Scale(rewardBoxRT, GIFT_BOX_GROWN_SCALE, 0.3f));
        sequence->InsertCallback(2.8f, [] { AudioManager::Instance->PlaySound(AudioManager::reward); });
        sequence->Insert(2.8f, tweens.Scale(rewardBoxRT, 0.0f, 0.3f)->OnComplete([this, boxAt] {
            rewardBoxRT->rectTransform()->anchoredPosition = boxAt;
        }));
        sequence->Insert(2.8f, tweens.Scale(rewardsControllerRT, 1.0f, 0.3f));
        Pop(rewardClaimButtonRT, 3.6f);
        Pop(homeButtonRT, 3.6f);
        sequence->OnComplete([this, onComplete] {
            rewardClaimButton->interactable = true;
            homeButton->interactable = true;
            onComplete();
        });
    } else {
        Pop(progressInfoTextRT, 2.0f);
        Pop(playButtonRT, 2.4f);
        Pop(homeButtonRT, 2.4f);
        sequence->OnComplete([this, onComplete] {
            playButton->interactable = true;
            homeButton->interactable = true;
            onComplete();
        });
    }
}

// Opens the gift box into the reward row and offers the return button. The daily rewards are only
// shown here and are booked on the return click, but coins for other words are submitted straight
// away.
void ResultsUI::ShowDaily(const DailyPuzzleCompleteCommits& commits, std::function<void()> onComplete) {
    TweenRunner& tweens = engine().tweens();
    ShowGiftbox(DailyGiftManager::Instance->GetDailyPuzzleGiftBoxSpriteIndex());
    FillRewardRow(dailyPuzzleRewardsCommit);
    if (commits.otherWordsCoinCommit) DataManager::Instance->SubmitToInventory(commits.otherWordsCoinCommit);
    progressInfoTextRT->SetActive(false);

    Pop(titleRT, 0.0f);
    Pop(wisdomRT, 0.4f);
    RectTransform* box = rewardBoxRT->rectTransform();
    const Vector2 boxAt = box->anchoredPosition;
    // No slider is shown here, so the box starts centred at the height of the reward row and opens
    // where the rewards appear. Its usual place comes back when it has shrunk away.
    box->anchoredPosition = {0, rewardsControllerRT->rectTransform()->anchoredPosition.y};
    sequence->Insert(1.2f, tweens.Scale(rewardBoxRT, GIFT_BOX_GROWN_SCALE, 0.3f));
    sequence->InsertCallback(2.0f, [] { AudioManager::Instance->PlaySound(AudioManager::reward); });
    sequence->Insert(2.0f, tweens.Scale(rewardBoxRT, 0.0f, 0.3f)->OnComplete([box, boxAt] {
        box->anchoredPosition = boxAt;
    }));
    sequence->Insert(2.0f, tweens.Scale(rewardsControllerRT, 1.0f, 0.3f));
    Pop(returnButtonRT, 2.8f);
    sequence->OnComplete([this, onComplete] {
        returnButton->interactable = true;
        onComplete();
    });
}

// The timeline without commits: nothing is booked, the reward row is emptied, and only the title,
// the wisdom counter and the return button grow in.
void ResultsUI::ShowRepeat(std::function<void()> onComplete) {
    ShowGiftbox(DailyGiftManager::Instance->GetLevelSetGiftBoxSpriteIndex());
    ClearRewardRow();
    progressInfoTextRT->SetActive(false);
    Pop(titleRT, 0.0f);
    sequence->Insert(0.4f, engine().tweens().Scale(wisdomRT, 0.9f, 0.3f)->SetEase(Ease::OutBack));
    Pop(returnButtonRT, 0.7f);
    sequence->OnComplete([this, onComplete] {
        returnButton->interactable = true;
        onComplete();
    });
}

// Reports every threshold the total has reached, not just the newest: 5200 wisdom reports 50, 500
// and 5000. Thresholds already passed are reported again on later calls.
void ResultsUI::ReportWisdomAchievements(int wisdom) {
    using A = AchievementIds;
    static constexpr std::array<std::pair<int, const char*>, 5> kChain = {{
        {50, A::achievement_reach_50_wisdom},
        {500, A::achievement_reach_500_wisdom},
        {5000, A::achievement_reach_5000_wisdom},
        {50000, A::achievement_reach_50000_wisdom},
        {500000, A::achievement_reach_500000_wisdom},
    }};
    for (const auto& [threshold, id] : kChain) {
        // Stopping at the first miss relies on the chain being in ascending order; a new entry has
        // to keep it.
        if (wisdom < threshold) break;
        AchievementReporterManager::Instance->Report(id);
    }
}

void ResultsUI::FillRewardRow(const std::shared_ptr<InventoryCommit>& commit) {
    if (commit && commit->GetInventoryDataList()) {
        rewardsController->Init(*commit->GetInventoryDataList());
    } else {
        // Without a list the row is cleared, so rewards of an earlier show do not linger.
        rewardsController->Clear();
    }
}

void ResultsUI::ClearRewardRow() { rewardsController->Clear(); }

Vector2 ResultsUI::RewardRowWorldPosition() const {
    const Vector3 p = rewardsControllerRT->position();
    return {p.x, p.y};
}

void ResultsUI::OnPlayButtonClick() {
    playButton->interactable = false;
    homeButton->interactable = false;
    const int v = DataManager::Instance->GetInventoryValue(InventoryType::Level);
    if (v - 1 <= 5) {
        LogManager::Instance->Log("Funnel_NextButtonClick" + std::to_string(v - 1));
        NextLevel();
    } else if (v > GameConfig::MAX_LEVEL) {
        Hide();
        ShowFinale(v - 1);
    } else {
        NextLevel();
    }
}

void ResultsUI::OnRewardClaimButtonClick() {
    rewardClaimButton->interactable = false;
    homeButton->interactable = false;
    FlyLevelSetRewards();
    TweenRunner& tweens = engine().tweens();
    tweens.Scale(rewardClaimButtonRT, 0.0f, POP_SECONDS);
    tweens.Scale(homeButtonRT, 0.0f, POP_SECONDS);
    tweens.DelayedCall(
        CLAIM_HIDE_SECONDS,
        [this] {
            Hide();
            const int n = DataManager::Instance->GetInventoryValue(InventoryType::Level);
            // After the last set there is no level to start nor background to change to: the end
            // of the game has its moment over the last picture, then the finished home screen.
            if (n > GameConfig::MAX_LEVEL) {
                ShowFinale(n - 1);
                return;
            }
            auto changeAndStart = [this, n] {
                levelSetCaption->ShowLevelSet(ChapterManager::Instance->GetLevelSet(GameMode::Progress, n));
                BackgroundController::Instance->AnimateLevelSetChange(n, [this] { NextLevel(); });
            };
            if (IsRatePopupClaim(n) && showRatePopup) {
                showRatePopup(changeAndStart);
                LogManager::Instance->Log("RatePopupShown");
            } else {
                changeAndStart();
            }
        },
        TimeMode::Game, &node());
}

void ResultsUI::OnHomeButtonClick() {
    homeButton->interactable = playButton->interactable = rewardClaimButton->interactable = false;
    TweenRunner& tweens = engine().tweens();
    tweens.Scale(homeButtonRT, 0.0f, POP_SECONDS);
    if (!levelSetRewardsCommit) {
        // The level and its wisdom were paid as the screen opened.
        ToIntro(0.0f);
        return;
    }
    // The set's reward on show is paid as it is when claimed, then home instead of the next level.
    FlyLevelSetRewards();
    tweens.Scale(rewardClaimButtonRT, 0.0f, POP_SECONDS);
    tweens.DelayedCall(
        CLAIM_HIDE_SECONDS,
        [this] {
            Hide();
            // Home after the game's last level has that level's moment on the way.
            const int n = DataManager::Instance->GetInventoryValue(InventoryType::Level);
            if (n > GameConfig::MAX_LEVEL) ShowFinale(n - 1);
            else ToIntro(0.0f);
        },
        TimeMode::Game, &node());
}

void ResultsUI::FlyLevelSetRewards() {
    const Vector2 at = RewardRowWorldPosition();
    const Vector3 from{at.x, at.y, 0};
    TweenManager& flights = *TweenManager::Instance;
    auto commit = levelSetRewardsCommit;
    if (const InventoryData* coin = FindItem(commit, InventoryType::Coin)) {
        flights.CreateTween(*coin, FlightStart(*rewardsController, InventoryType::Coin, from), [commit] { DataManager::Instance->SubmitToInventory(commit); }, [] {}, 1.0f);
    } else if (commit) {
        // A set paid without coins still pays out; authored sets carry coins.
        DataManager::Instance->SubmitToInventory(commit);
    }
    if (const InventoryData* hint = FindItem(commit, InventoryType::Hint)) {
        flights.CreateTween(*hint, FlightStart(*rewardsController, InventoryType::Hint, from), [] {}, [] {}, 1.0f);
    }
    if (FindItem(commit, InventoryType::Wisdom)) {
        flights.CreateTween(InventoryType::Wisdom, FlightStart(*rewardsController, InventoryType::Wisdom, from), 1,
                            [] {}, [] {}, 1.0f);
    }
    engine().tweens().Scale(rewardsControllerRT, 0.0f, POP_SECONDS);
}

// True only when the level before nextLevel closes its set and that set contains RATE_POPUP_LEVEL.
// For a set of 11 to 15 and a rate level of 13, nextLevel 16 qualifies, while 14 does not, because
// level 13 is not the end of the set.
bool ResultsUI::IsRatePopupClaim(int nextLevel) {
    const LevelSetData finished = ChapterManager::Instance->GetLevelSet(GameMode::Progress, nextLevel - 1);
    return finished.endLevelNo == nextLevel - 1 && finished.startLevelNo <= GameConfig::RATE_POPUP_LEVEL &&
           GameConfig::RATE_POPUP_LEVEL <= finished.endLevelNo;
}

// Pays the daily rewards and goes home. Coin, hint and wisdom flights share the same two
// callbacks, so whichever reports first books the commit and whichever finishes first starts the
// way home. Without daily rewards it goes home at once.
void ResultsUI::OnReturnButtonClick() {
    returnButton->interactable = false;
    TweenRunner& tweens = engine().tweens();
    if (dailyPuzzleRewardsCommit) {
        const Vector2 at = RewardRowWorldPosition();
        const Vector3 from{at.x, at.y, 0};
        auto commit = dailyPuzzleRewardsCommit;
        auto firstLanding = [this, commit] {
            // The commit covers all reward types, so a second flight getting through here would
            // pay everything again.
            if (dailySubmitted_) return;
            dailySubmitted_ = true;
            DataManager::Instance->SubmitToInventory(commit);
        };
        auto firstFinished = [this] {
            // Keeps the other flights from scheduling a second return to the intro.
            if (dailyLeft_) return;
            dailyLeft_ = true;
            ToIntro(DAILY_INTRO_DELAY);
        };
        bool flew = false;
        for (InventoryType type : {InventoryType::Coin, InventoryType::Hint}) {
            if (const InventoryData* item = FindItem(commit, type)) {
                TweenManager::Instance->CreateTween(*item, FlightStart(*rewardsController, type, from), firstLanding,
                                                    firstFinished, 1.0f);
                flew = true;
            }
        }
        if (FindItem(commit, InventoryType::Wisdom)) {
            TweenManager::Instance->CreateTween(InventoryType::Wisdom,
                                                FlightStart(*rewardsController, InventoryType::Wisdom, from), 1,
                                                firstLanding, firstFinished, 1.0f);
            flew = true;
        }
        // With no flight there is no one to run the callbacks. Calling them here still books the
        // commit and leaves the screen.
        if (!flew) {
            firstLanding();
            firstFinished();
        }
    } else {
        ToIntro(0.0f);
    }
    tweens.Scale(returnButtonRT, 0.0f, POP_SECONDS);
    tweens.Scale(rewardsControllerRT, 0.0f, POP_SECONDS);
}

void ResultsUI::NextLevel() {
    GameStateManager& flow = *GameStateManager::Instance;
    // The level number is read fresh from the inventory. A true result means the level has started
    // and nothing is left to do here.
    if (flow.StartLevel(GameMode::Progress, DataManager::Instance->GetInventoryValue(InventoryType::Level))) return;
    // A damaged level: home, where the rest of the game still works, under the error popup.
    flow.BackToIntro();
    flow.ShowLevelError();
}

void ResultsUI::ShowFinale(int lastLevel) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(AudioManager::reward);
    levelSetCaption->ShowFinale(lastLevel, [this] { ToIntro(0.0f); });
}

void ResultsUI::ToIntro(float delay) {
    if (delay <= 0) {
        GameStateManager::Instance->BackToIntro();
        return;
    }
    // The delayed call captures nothing and, unlike the one in the claim handler, is not tied to
    // this node, so it does not depend on this screen still being there.
    engine().tweens().DelayedCall(delay, [] { GameStateManager::Instance->BackToIntro(); }, TimeMode::Game);
}

}  // namespace lexiloop
