#pragma once

#include <functional>
#include <string>

#include "core/data/IInventoryListener.h"
#include "core/data/InventoryType.h"
#include "core/data/QuestType.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Button.h"
#include "shell/tutorials/TutorialType.h"

namespace lexiloop {

class Animator;
class LetterSwipeController;
class Node;
class Text;

// What the three booster buttons share: the owned count on a badge or the coin price on a pill,
// the rising count when boosters arrive, the "Reminder" wiggle, the hand-over to the shop when
// the coins are short, and the hint-use event gem. Owns its node tree; the wheel and the shop
// are reached through borrowed hooks.
class BoosterButton : public Behaviour, public IInventoryListener {
public:
    static constexpr Vector2 SIZE{170, 170};
    static constexpr float COUNT_SECONDS_PER_UNIT = 0.05f;
    static constexpr float MAX_COUNT_SECONDS = 0.5f;
    static constexpr float PULSE_SCALE = 1.1f;
    static constexpr float PULSE_SECONDS = 0.05f;

    // Builds the look under `parent` (a UI node) and attaches a T, which names its booster.
    template <class T>
    static T* Create(Node& parent, const std::string& name, const std::string& icon) {
        Node* block = Build(parent, name, icon);
        T* button = block->AddComponent<T>();
        button->Bind();
        return button;
    }

    void Refresh();
    void InventoryChanged(InventoryType type, int oldValue, int newValue) override;
    void AnimateReminder();
    // The hint-use event's gem, flown from this button.
    void CheckEvent(bool fromLeft);
    // The press handler of the concrete button.
    virtual void OnClick() = 0;

    virtual InventoryType type() const = 0;
    virtual int coinPrice() const = 0;

    Animator* animator = nullptr;
    Text* coinAmountText = nullptr;
    Text* inventoryAmountText = nullptr;
    Node* empty = nullptr;
    Node* full = nullptr;
    Button* button = nullptr;
    TweenPtr textTween;

    // Opens the shop; until it is set, a press short of coins logs its event and charges nothing.
    std::function<void()> showShop;
    // Whether the finger is on the wheel; empty means it is not.
    std::function<bool()> isSwipeInProgress;

protected:
    void OnEnable() override;
    void OnDisable() override;

    bool SwipeInProgress() const { return isSwipeInProgress && isSwipeInProgress(); }
    // The first steps of every press: the reminder starts over, a tutorial showing is completed.
    void BeginPress(TutorialType tutorial);
    // Logs `event` with the "GameMode" parameter.
    static void LogWithMode(const std::string& event);
    void ToShop(const std::string& event);
    // A hint or multiple hint: pays, uncovers and reports (the hint and multiple-hint presses).
    struct HintUse {
        TutorialType tutorial;
        const char* toShopEvent;
        const char* inventoryEvent;
        const char* coinEvent;
        QuestType quest;
        bool multiple;
    };
    void UseHints(const HintUse& use);

private:
    static Node* Build(Node& parent, const std::string& name, const std::string& icon);
    void Bind();
    void CountTo(int oldValue, int newValue);
    void Pulse();

    RoutineRunner::Id waitForData_ = 0;
    Button::HandlerId clickHandler_ = 0;
    bool listening_ = false;
    SequencePtr pulse_;
};

}  // namespace lexiloop
