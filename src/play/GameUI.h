#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"

namespace lexiloop {

class Button;
class CoinHud;
class LetterSwipeController;
class OtherWordsButton;
class Node;
class Text;

// The play screen's top bar: the level title and the back and shuffle buttons. Slides in when a
// level opens and out before the results; the side buttons' layer fades with it, the event
// counters' a moment later. Owns its node tree under the canvas; the wheel it shuffles is borrowed.
class GameUI : public Behaviour {
public:
    static constexpr float ANIMATION_SECONDS = 0.35f;
    static constexpr float SLIDE_DISTANCE = 320.0f;
    // The coin counter's right end from the screen's top right corner (it widens to the left with
    // its figure); the results and home screens put their own counters at the same place.
    static constexpr Vector2 COIN_HUD_AT{-35.0f, -160.0f};
    // The left column beside the wheel, from the screen's middle: extra words at the top, then
    // share-for-help, over the dart button.
    static constexpr Vector2 OTHER_WORDS_AT{-450.0f, -330.0f};
    static constexpr Vector2 SHARE_HELP_AT{-450.0f, -545.0f};
    static constexpr float TITLE_SIZE = 76.0f;
    static constexpr float DAILY_TITLE_SIZE = 64.0f;
    // The event counter stays this long after the bar has begun to leave, and goes with the
    // board: the collectible of the last word or of the finished level lands on it in view.
    static constexpr float EVENT_COUNTERS_STAY_SECONDS = 1.0f;

    static GameUI* Create(Node& canvasNode);

    void AnimateShow(std::function<void()> onComplete);
    void AnimateHide(std::function<void()> onComplete);
    void Show();
    void Hide();
    void OnBackButtonClick();
    void OnShuffleButtonClick();
    void OnShowAnimationComplete();
    void OnHideAnimationComplete();

    // "LEVEL\n250", or "DAILY\nPUZZLE".
    static std::string TitleFor(bool daily, int levelNo);

    Node* bar = nullptr;
    Button* BackButton = nullptr;
    Button* ShuffleButton = nullptr;
    // The buttons beside the wheel (boosters and the like): shown, faded in and out with the bar.
    Node* sideButtons = nullptr;
    // The running weekly event's counter lives here.
    Node* eventCounters = nullptr;
    // Where the extra-words button sits; extra words fly here.
    Node* OtherWordsButtonAnchor = nullptr;
    Node* ShareHelpButtonAnchor = nullptr;
    OtherWordsButton* otherWordsButton = nullptr;
    Text* LevelTitleText = nullptr;
    CoinHud* coinHud = nullptr;
    LetterSwipeController* letterSwipeController = nullptr;
    std::function<void()> showAnimationCompleteCallback;
    std::function<void()> hideAnimationCompleteCallback;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FadeSideButtons(float alpha);
    void LeaveEventCounters(float after);
    Vector2 restPosition_{};
};

}  // namespace lexiloop
