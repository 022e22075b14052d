#pragma once

#include <functional>

#include "platform/engine/LifeToken.h"
#include "platform/engine/Weak.h"
#include "shell/intro/IntroFinishedNotice.h"

namespace lexiloop {

class Animator;
class Button;
class CoinHud;
class DailyPuzzleButton;
class HomeButtonRow;
class QuestButton;
class SpecialOfferButton;
class WeeklyEventButton;
class Node;
class Text;
class WisdomView;

// The home screen: the play button with the player's level, the feature buttons, the coin and
// wisdom counters. Refreshes them whenever the screen is shown and routes each button to a level start
// or a popup. Build makes its nodes in the main scene; they own themselves, this only points.
class IntroSceneController {
public:
    static IntroSceneController* Instance;

    IntroSceneController() = default;
    ~IntroSceneController();
    IntroSceneController(const IntroSceneController&) = delete;
    IntroSceneController& operator=(const IntroSceneController&) = delete;
    const LifeToken& lifeToken() const { return token_; }

    // Makes the screen under `sceneRoot` (inactive until shown); again after a scene reload.
    void Build(Node& sceneRoot);

    void Clear() {}
    // Unlocks the buttons a level start locked.
    void Init();
    void Show();
    void Hide();
    void AnimateInit();

    // Bound while the screen object is enabled, so each button has exactly one handler.
    void OnEnable();
    void OnDisable();

    void OnPlayButtonClick();
    void OnDailyPuzzleButtonClick();
    void OnWeeklyEventButtonClick();
    void OnSpecialOfferButtonClick();
    void OnQuestButtonClick();
    void OnSettingsButtonClick();
    void OnChaptersButtonClick();
    void OnStatsButtonClick();
    // The chapters browser, where the play button and the event popups send a player who has
    // finished every progress level.
    void ShowChapters();

    Node* IntroUI = nullptr;
    Button* PlayButton = nullptr;
    Button* DailyPuzzleButton = nullptr;
    Button* WeeklyEventButton = nullptr;
    Button* SettingsButton = nullptr;
    Button* ChaptersButton = nullptr;
    Button* SpecialOfferButton = nullptr;
    Button* QuestButton = nullptr;
    Button* StatsButton = nullptr;
    Text* PlayButtonText = nullptr;
    // The components behind the feature buttons above: badges, countdowns, locks.
    lexiloop::DailyPuzzleButton* dailyPuzzleButton = nullptr;
    lexiloop::WeeklyEventButton* weeklyEventButton = nullptr;
    lexiloop::QuestButton* questButton = nullptr;
    lexiloop::SpecialOfferButton* specialOfferButton = nullptr;
    HomeButtonRow* buttonRow = nullptr;
    lexiloop::WisdomView* WisdomView = nullptr;
    // Where coins, and boosters and collectibles won here, land.
    lexiloop::CoinHud* CoinHud = nullptr;
    Animator* animator = nullptr;
    // Past the last level: the note that every level is done; the play button opens the chapters.
    IntroFinishedNotice finishedNotice;
    // IntroUI is active exactly between Show and Hide.
    bool isShown = false;

private:
    void RefreshFeatureButtons();
    void SetLevelButtonsInteractable(bool interactable);
    Weak<Node> root_;
    LifeToken token_;
};

}  // namespace lexiloop
