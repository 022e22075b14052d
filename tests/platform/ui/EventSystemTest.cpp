/*
 * Sends synthetic touches, keys and text through a real Engine and checks which object reacts. The
 * Stage fixture builds one scene for the tests: two letters whose Touch components append to a
 * shared log, and a canvas button that raises a counter. The finger helpers feed one input event
 * and then step the engine, so a test can compare the log, the counters and the button's tint
 * right after each gesture. Scene points and canvas points have separate converters, and both give
 * screen pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace lexiloop {
namespace {

// A scene object that writes the pointer signals it gets as "name:Signal".
class Touch : public Behaviour, public IPointerHandler {
public:
    // The log is borrowed from the fixture and shared by both letters, which is what lets a test
    // check the order of signals across objects.
    Touch(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnPointerDown(const PointerEvent&) override { Write("Down"); }
    void OnPointerUp(const PointerEvent&) override { Write("Up"); }
    void OnPointerClick(const PointerEvent&) override { Write("Click"); }
    void OnPointerEnter(const PointerEvent&) override { Write("Enter"); }
    void OnPointerExit(const PointerEvent&) override { Write("Exit"); }

private:
    void Write(const char* s) { log_->push_back(name_ + ":" + s); }
    std::vector<std::string>* log_;
    std::string name_;
};

// Two letters in the scene at x = -1 and x = 1, a canvas with a button near the top, and helpers
// that act as a finger in screen pixels.
class Stage : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto [name, x] : {std::pair{"A", -1.0f}, std::pair{"B", 1.0f}}) {
            Node* letter = engine.scene().root().CreateChild(name);
            letter->SetPosition({x, 0, 0});
            // Radius 0.5 at x = -1 and x = 1 leaves a gap from -0.5 to 0.5, so a finger at x = 0
            // is over neither letter.
            Collider::MakeCircle(*letter, 0.5f);
            letter->AddComponent<Touch>(&log, name);
        }
        canvasNode = engine.scene().root().CreateChild("canvas");
        canvasNode->AddComponent<Canvas>();
        // Canvas (0, 600) is pixel (270, 180). At half scale the button covers y from 142.5 to
        // 217.5, well clear of the letters at y = 480.
        button = MakeButton(canvasNode, {0, 600}, &clicks);
    }

    Button* MakeButton(Node* parent, Vector2 anchored, int* counter) {
        Node* n = parent->CreateChild("button");
        n->AddComponent<Image>();
        n->rectTransform()->anchoredPosition = anchored;
        n->rectTransform()->sizeDelta = {300, 150};
        auto* b = n->AddComponent<Button>();
        // The listener keeps only the pointer, so the counter has to outlive the clicks it counts.
        b->AddListener([counter] { ++*counter; });
        return b;
    }

    Vector2 Screen(float worldX, float worldY) { return engine.mainCamera().WorldToScreenPoint({worldX, worldY, 0}); }
    // 540x960 screen over a 1080x1920 canvas: two canvas units per pixel, y flipped, centred.
    Vector2 ScreenOfCanvas(Vector2 c) { return {270 + c.x / 2, 480 - c.y / 2}; }
    // Each helper steps once after its event, so a Tap spans two frames: one for the press and one
    // for the release.
    void Press(Vector2 p) { engine.input().PointerDown(p); engine.Step(Engine::kFixedStep); }
    void MoveTo(Vector2 p) { engine.input().PointerMove(p); engine.Step(Engine::kFixedStep); }
    void Release(Vector2 p) { engine.input().PointerUp(p); engine.Step(Engine::kFixedStep); }
    void Tap(Vector2 p) { Press(p); Release(p); }

    Engine engine;
    std::vector<std::string> log;
    Node* canvasNode = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

using Strings = std::vector<std::string>;

// B gets Enter and Exit but no Down, because the press belongs to A. A gets its Click since the
// release happens over it, even though the finger left in between, and a final Exit follows
// because a lifted finger hovers over nothing.
TEST_F(Stage, PressSlideOntoSlideBackAndReleaseOverThePressedLetter) {
    Press(Screen(-1, 0));
    EXPECT_TRUE(engine.input().IsPrimaryHeld());
    MoveTo(Screen(0, 0.2f));  // between the letters
    MoveTo(Screen(1, 0.1f));
    MoveTo(Screen(-1, -0.1f));
    Release(Screen(-1, 0));
    EXPECT_FALSE(engine.input().IsPrimaryHeld());
    EXPECT_EQ(log, (Strings{"A:Enter", "A:Down", "A:Exit", "B:Enter", "B:Exit", "A:Enter", "A:Up", "A:Click", "A:Exit"}));
}

TEST_F(Stage, ReleaseAwayFromThePressedObjectIsNoClick) {
    Press(Screen(-1, 0));
    MoveTo(Screen(1, 0));
    Release(Screen(1, 0));  // over another letter
    Press(Screen(-1, 0));
    MoveTo(Screen(-2.5f, 3));
    Release(Screen(-2.5f, 3));  // over nothing
    for (auto& entry : log) EXPECT_EQ(entry.find("Click"), std::string::npos) << entry;
    // Up goes to the pressed letter wherever the finger is lifted, so both gestures give A an Up
    // although neither gives a Click.
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:Up"), 2);
}

TEST_F(Stage, UiCoversSceneObjectsBelowIt) {
    int overLetter = 0;
    // The view is 10 world units high on 960 pixels, so x = 1 lies 96 pixels right of the centre,
    // at 366. Canvas x = 200 is pixel 370 and the button is 150 pixels wide, so it covers the
    // letter's centre.
    MakeButton(canvasNode, {200, 0}, &overLetter);  // over letter B's place at (1, 0)
    Tap(Screen(1, 0));
    EXPECT_EQ(overLetter, 1);
    EXPECT_TRUE(log.empty());
    Tap(ScreenOfCanvas({0, 600}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Stage, SceneObjectLiftedAboveTheCanvasIsTouchedFirst) {
    int overLetter = 0;
    MakeButton(canvasNode, {200, 0}, &overLetter);
    Node* b = engine.scene().root().Find("B");
    // The collider sits on B while the sorting order is set on a sprite in its child, so the
    // child's order has to count for B when the touch is resolved.
    auto* art = b->CreateChild("art")->AddComponent<Sprite>();  // drawn above the canvas, as a tutorial lifts it
    art->sortingOrder = 4000;
    Tap(Screen(1, 0));
    EXPECT_EQ(overLetter, 0);
    EXPECT_EQ(log, (Strings{"B:Enter", "B:Down", "B:Up", "B:Click", "B:Exit"}));
    art->sortingOrder = 0;  // back down: the button covers it again
    Tap(Screen(1, 0));
    EXPECT_EQ(overLetter, 1);
}

TEST_F(Stage, CanvasGroupOfAPopupBlocksEverythingBelowIt) {
    Node* popup = engine.scene().root().CreateChild("popup");
    // The order of 10 puts the popup over the fixture's canvas, so its full-screen blocker takes
    // taps meant for the first button and for the letters.
    popup->AddComponent<Canvas>()->sortingOrder = 10;
    auto* group = popup->AddComponent<CanvasGroup>();
    Node* blocker = popup->CreateChild("blocker");
    blocker->AddComponent<Image>()->color = Color::Clear();  // invisible yet catching the pointer
    blocker->rectTransform()->Stretch();
    int popupClicks = 0;
    // Created after the blocker under the same parent, so it lies on top of it and can still be
    // tapped.
    Button* close = MakeButton(popup, {0, -600}, &popupClicks);

    Tap(ScreenOfCanvas({0, 600}));
    Tap(Screen(-1, 0));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.empty());
    Tap(ScreenOfCanvas({0, -600}));
    EXPECT_EQ(popupClicks, 1);

    // Turning off interaction does not open the popup to touches: the second tap still stops at it
    // and leaves clicks at 0.
    group->interactable = false;  // while it animates: hit, but nothing reacts
    Tap(ScreenOfCanvas({0, -600}));
    Tap(ScreenOfCanvas({0, 600}));
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(clicks, 0);
    // The button's own flag was not touched; IsInteractable also takes the enclosing group into
    // account.
    EXPECT_FALSE(close->IsInteractable());

    // With raycasts off the whole popup is passed over, blocker included, and the same tap now
    // reaches the button underneath.
    group->blocksRaycasts = false;
    Tap(ScreenOfCanvas({0, 600}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Stage, NonInteractableButtonIgnoresTapsAndLooksDisabled) {
    button->interactable = false;
    Tap(ScreenOfCanvas({0, 600}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->targetGraphic->stateTint, button->disabledTint);
    button->interactable = true;
    // Press and release are split here because the pressed tint shows only while the finger is
    // down.
    Press(ScreenOfCanvas({0, 600}));
    EXPECT_EQ(button->targetGraphic->stateTint, button->pressedTint);
    Release(ScreenOfCanvas({0, 600}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->targetGraphic->stateTint, button->normalTint);
}

TEST_F(Stage, HandlersCanBeRemovedOneByOneOrAllAtOnce) {
    int second = 0;
    // The fixture's listener is already attached, so the first Click raises both counters. After
    // the removal the second one raises clicks alone, giving 2 and 1.
    auto id = button->AddListener([&] { ++second; });
    button->Click();
    button->RemoveListener(id);
    button->Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(second, 1);
    button->RemoveAllListeners();
    button->Click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(Stage, ButtonInsideACanvasGroupWithInteractionOffDoesNotClick) {
    // The group is on the canvas node itself, an ancestor of the button, and the button's own flag
    // stays on.
    canvasNode->AddComponent<CanvasGroup>()->interactable = false;
    Tap(ScreenOfCanvas({0, 600}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(Stage, BackKeyCountsOnlyInTheFrameItWentDownAndTextIsDelivered) {
    struct Watcher : Behaviour {
        int backs = 0;
        // The bool adds 1 for each frame that reports the key, so backs counts frames rather than
        // presses.
        void Update(float) override { backs += engine().input().GetBackKeyDown(); }
    };
    auto* w = engine.scene().root().CreateChild("watch")->AddComponent<Watcher>();
    std::string typed;
    engine.input().onText = [&](const std::string& t) { typed += t; };
    engine.input().KeyDown(Key::Escape);
    engine.input().Text("c");
    engine.input().Text("a");
    engine.Step(Engine::kFixedStep);
    EXPECT_EQ(engine.input().typedText(), (Strings{"c", "a"}));
    // Escape is not released, yet the many frames in this half second add nothing to backs. They
    // also clear typedText, which holds only the text of the latest frame.
    engine.Advance(0.5);
    EXPECT_EQ(w->backs, 1);
    EXPECT_EQ(typed, "ca");
    EXPECT_TRUE(engine.input().typedText().empty());
}

}  // namespace
}  // namespace lexiloop
