/*
 * Starts reward flights and steps the rig's engine clock to see how many icons fly, where they are
 * at a given moment and when their callbacks run. Icons are found as active TweenItem nodes under
 * TweenRoot, so a count taken inside a callback shows what is still in the air at that instant.
 * The inventory is committed before a burst and submitted from the first-landing callback. Where a
 * flight ends depends on the game state, the open popups and the counters registered as targets,
 * which a separate test walks through.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/NullAudio.h"
#include "play/PlayRig.h"
#include "shell/popups/Popup.h"
#include "shell/popups/PopupManager.h"
#include "shell/rewards/TweenItem.h"
#include "shell/rewards/TweenManager.h"

namespace lexiloop {
namespace {

using testing::PlayRig;

// One InventoryChanged call as it was reported, so a test can check the number of reports as well
// as their values.
struct Change {
    InventoryType type;
    int oldValue, newValue;
};

class RecordingListener : public IInventoryListener {
public:
    void InventoryChanged(InventoryType type, int oldValue, int newValue) override {
        changes.push_back({type, oldValue, newValue});
    }
    std::vector<Change> changes;
};

// Collects the icons still in flight. An icon that has landed drops out whether it was deactivated
// or taken off the root, and other children of the root are skipped because they carry no
// TweenItem.
std::vector<Node*> FlyingIcons() {
    std::vector<Node*> icons;
    Node* root = TweenManager::Instance->TweenRoot;
    for (size_t i = 0; i < root->childCount(); ++i)
        if (root->child(i)->activeSelf() && root->child(i)->GetComponent<TweenItem>()) icons.push_back(root->child(i));
    return icons;
}

TEST(TweenManager, BurstStartsOneIconPerUnitUpToThirtyAndSubmitsAtTheFirstLanding) {
    struct Case {
        InventoryType type;
        int amount;
        size_t icons;
    };
    // 250 coins are capped at 30 icons and 3 hints give 3, but 30 wisdom fly as a single icon. An
    // amount of 0 starts no icon, and then neither callback may run.
    const Case cases[] = {
        {InventoryType::Coin, 250, 30}, {InventoryType::Wisdom, 30, 1}, {InventoryType::Coin, 1, 1},
        {InventoryType::Hint, 3, 3},    {InventoryType::Coin, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.type) + " " + std::to_string(c.amount));
        PlayRig rig;
        // Declared after the rig and so destroyed before it, which is why it has to be
        // unregistered before the end of each pass.
        RecordingListener listener;
        rig.data().ListenInventoryChange(&listener);
        const int before = rig.data().GetInventoryValue(c.type);
        // Committing alone must leave the visible value at its old figure; the amount appears when
        // the commit is submitted in the first callback below.
        auto commit = rig.data().CommitToInventory(InventoryData(c.type, c.amount));
        int firsts = 0, alls = 0;
        // 99 is more than the 30 icons a burst can have, so a callback that did not run cannot be
        // mistaken for one that saw an expected count.
        size_t flyingAtFirst = 99, flyingAtAll = 99;
        TweenManager::Instance->CreateTween(
            c.type, {0, -1, 0}, c.amount,
            [&] {
                ++firsts;
                flyingAtFirst = FlyingIcons().size();
                rig.data().SubmitToInventory(commit);
            },
            [&] {
                ++alls;
                flyingAtAll = FlyingIcons().size();
            },
            1.0f);
        // No time has passed yet: the icons exist as soon as CreateTween returns, even though they
        // set off and land later.
        EXPECT_EQ(FlyingIcons().size(), c.icons);

        rig.game.engine->Advance(1.2);
        EXPECT_EQ(firsts, 0) << "no icon lands before 1.25 s";
        EXPECT_EQ(rig.data().GetInventoryValue(c.type), before);
        // Brings the clock to 1.5 s. The first and the last landing both have to fall between 1.2
        // s and this point.
        rig.game.engine->Advance(0.3);
        // Placed before the early continue so that the case without icons unregisters its listener
        // too.
        rig.data().UnlistenInventoryChange(&listener);
        if (c.icons == 0) {
            EXPECT_EQ(firsts + alls, 0);
            continue;
        }
        EXPECT_EQ(firsts, 1);
        EXPECT_EQ(alls, 1);
        // The icon that lands is already gone when its callback runs: 30 icons leave 29 in the
        // air, and a single icon leaves 0, so there both callbacks see an empty sky.
        EXPECT_EQ(flyingAtFirst, c.icons - 1) << "submitted when the first icon landed";
        EXPECT_EQ(flyingAtAll, 0u) << "all-arrived waits for the last icon";
        EXPECT_EQ(rig.data().GetInventoryValue(c.type), before + c.amount);
        // One report for the whole amount: 250 coins arrive as one change of 250, not as 30
        // smaller ones.
        ASSERT_EQ(listener.changes.size(), 1u);
        EXPECT_EQ(listener.changes[0].type, c.type);
        EXPECT_EQ(listener.changes[0].oldValue, before);
        EXPECT_EQ(listener.changes[0].newValue, before + c.amount);
    }
}

TEST(TweenManager, CoinBurstsSoundAtTheStartAndAtTheFirstLanding) {
    PlayRig rig;
    auto& audio = dynamic_cast<NullAudio&>(*rig.game.platform().audio);
    TweenManager::Instance->CreateTween(InventoryType::Coin, {}, 10, [] {}, [] {}, 1.0f);
    EXPECT_EQ(audio.PlayedEffects(), std::vector<std::string>{"coinTweenStart"});
    // Ten coins land here, yet the end sound is expected once, so it belongs to the first landing
    // and not to each icon.
    rig.LandFlights();
    EXPECT_EQ(audio.PlayedEffects(), (std::vector<std::string>{"coinTweenStart", "coinTweenEnd"}));
}

TEST(TweenManager, OneIconFliesWithoutSpreadManySpreadOut) {
    PlayRig rig;
    const Vector3 from{0.5f, -1, 0};
    TweenManager::Instance->CreateTween(InventoryType::Coin, from, 1, [] {}, [] {}, 1.0f);
    // At 0.45 s the icons have not yet left for the target, so any distance from the start comes
    // from the spread alone.
    rig.game.engine->Advance(0.45);
    ASSERT_EQ(FlyingIcons().size(), 1u);
    EXPECT_NEAR((FlyingIcons()[0]->position() - from).Length(), 0.0f, 1e-4);
    // The single icon has to be down before the next burst, or FlyingIcons would mix it into the
    // distances measured there.
    rig.LandFlights();

    TweenManager::Instance->CreateTween(InventoryType::Coin, from, 30, [] {}, [] {}, 1.0f);
    rig.game.engine->Advance(0.45);
    float farthest = 0;
    // Only the farthest icon is measured: it must be beyond 0.25 to show a spread at all and
    // within 1.0 of the start, give or take rounding.
    for (Node* icon : FlyingIcons()) farthest = std::max(farthest, (icon->position() - from).Length());
    EXPECT_GT(farthest, 0.25f);
    EXPECT_LE(farthest, 1.0f + 1e-4f);
}

// A popup the test puts on the stack so that "a popup is visible".
class StandInPopup : public Popup {
public:
    bool HideGameOnShow() const override { return false; }
};

TEST(TweenManager, TargetsFollowTheGameStateAndOpenPopups) {
    struct Case {
        GameState state;
        bool popup;
        InventoryType type;
        TweenTarget target;
    };
    // Wisdom has its own target in Intro and in Results, and an open popup sends it to the coin
    // target in both. Hint goes to the coin target in Intro and Dart does so in Results, while in
    // play or on completion the boosters use their own, popup or not. Candy falls back to the coin
    // target in Intro, but Flower keeps its own in Results.
    const Case cases[] = {
        {GameState::Intro, false, InventoryType::Wisdom, TweenTarget::WisdomTargetIntro},
        {GameState::Intro, true, InventoryType::Wisdom, TweenTarget::CoinTarget},
        {GameState::Results, false, InventoryType::Wisdom, TweenTarget::WisdomTargetResults},
        {GameState::Results, true, InventoryType::Wisdom, TweenTarget::CoinTarget},
        {GameState::Playing, false, InventoryType::Wisdom, TweenTarget::CoinTarget},
        {GameState::Intro, false, InventoryType::Hint, TweenTarget::CoinTarget},
        {GameState::Results, false, InventoryType::Dart, TweenTarget::CoinTarget},
        {GameState::Playing, false, InventoryType::Hint, TweenTarget::HintTarget},
        {GameState::Playing, true, InventoryType::MultipleHint, TweenTarget::MultipleHintTarget},
        {GameState::Complete, false, InventoryType::Dart, TweenTarget::DartTarget},
        {GameState::Intro, false, InventoryType::Candy, TweenTarget::CoinTarget},
        {GameState::Playing, false, InventoryType::Candy, TweenTarget::CandyTarget},
        {GameState::Results, false, InventoryType::Flower, TweenTarget::FlowerTarget},
        {GameState::Playing, false, InventoryType::Gem, TweenTarget::GemTarget},
        {GameState::Playing, false, InventoryType::Coin, TweenTarget::CoinTarget},
        {GameState::Intro, false, InventoryType::Level, TweenTarget::CoinTarget},
    };
    PlayRig rig;
    TweenManager& tweens = *TweenManager::Instance;
    // Every counter registered at its own place, so each target is told apart.
    Node* counters = rig.game.engine->scene().root().CreateChild("Counters");
    // Runs over the numeric values from 0 to GemTarget, so it reaches every target only while
    // GemTarget is the last one. Target 3, for example, gets its counter at (3, 1, 0).
    for (int t = 0; t <= static_cast<int>(TweenTarget::GemTarget); ++t) {
        Node* counter = counters->CreateChild();
        counter->SetPosition({static_cast<float>(t), 1, 0});
        tweens.SetTarget(static_cast<TweenTarget>(t), counter);
    }
    auto& popup = *counters->CreateChild("Popup")->AddComponent<StandInPopup>();
    for (const auto& c : cases) {
        // Each case starts again from Intro and reaches its state by the flow's own steps. Results
        // needs all three: StartLevel, CompleteLevel, then SetResultsState.
        rig.flow().BackToIntro();
        if (c.state != GameState::Intro) {
            rig.flow().StartLevel(GameMode::Progress, 1);
            if (c.state == GameState::Complete || c.state == GameState::Results) rig.flow().CompleteLevel();
            if (c.state == GameState::Results) rig.flow().SetResultsState();
        }
        ASSERT_EQ(rig.flow().GetState(), c.state);
        // Put on the stack directly and taken off at the end of the pass. The check in between is
        // an EXPECT, which does not return on failure, so the popup cannot leak into the next
        // case.
        if (c.popup) PopupManager::Instance->visiblePopups.Add(&popup);
        EXPECT_EQ(tweens.GetTargetPosition(c.type), tweens.GetTarget(c.target)->position())
            << ToString(c.type) << " in state " << static_cast<int>(c.state) << (c.popup ? " with a popup" : "");
        if (c.popup) PopupManager::Instance->visiblePopups.Remove(&popup);
    }
    // A counter that goes away gives its place back to the default point.
    Node* coinCounter = tweens.GetTarget(TweenTarget::CoinTarget);
    coinCounter->Destroy();
    // The destroyed counter's pointer is only compared, not followed. What GetTarget gives now is
    // kept below as the default point to return to at the end.
    EXPECT_NE(tweens.GetTarget(TweenTarget::CoinTarget), coinCounter);
    Node* fallback = tweens.GetTarget(TweenTarget::CoinTarget);

    // Counters that come and go with their screens: the latest shown wins; when it goes, the one
    // still shown before it takes over, and with none left the default point does.
    Node* home = counters->CreateChild("Home");
    Node* bar = counters->CreateChild("Bar");
    Node* results = counters->CreateChild("Results");
    tweens.PushTarget(TweenTarget::CoinTarget, home);
    tweens.PushTarget(TweenTarget::CoinTarget, bar);
    tweens.PushTarget(TweenTarget::CoinTarget, results);
    tweens.PushTarget(TweenTarget::CoinTarget, bar);  // shown again: on top once, not twice
    // The order is now home, results, bar, with bar moved up from the middle.
    EXPECT_EQ(tweens.GetTarget(TweenTarget::CoinTarget), bar);
    tweens.RemoveTarget(TweenTarget::CoinTarget, bar);
    EXPECT_EQ(tweens.GetTarget(TweenTarget::CoinTarget), results);
    results->Destroy();
    // This would also expose a bar entered twice: with home, bar, results, bar, removing one bar
    // and destroying results would leave bar on top instead of home. Note that results went away
    // without a RemoveTarget call.
    EXPECT_EQ(tweens.GetTarget(TweenTarget::CoinTarget), home);
    tweens.RemoveTarget(TweenTarget::CoinTarget, home);
    EXPECT_EQ(tweens.GetTarget(TweenTarget::CoinTarget), fallback);
}

TEST(TweenManager, CollectiblesFlyAlongTheirCurvesAndLandOnce) {
    enum class Kind { GemLeft, GemRight, Candy, Flower };
    struct Case {
        Kind kind;
        double sampleAt;  // seconds into the flight
        float minX, maxX;  // where x is then, with the counter 2 units to the right
        double landsBy;
    };
    // All flights start at x = 0 and end at x = 2, so a negative x means moving away from the
    // counter and an x above 2 means having passed it.
    const Case cases[] = {
        {Kind::GemLeft, 0.76, -10, -0.01f, 1.3},   // swings out away from the counter first
        {Kind::GemRight, 0.95, 2.01f, 10, 1.3},    // overshoots the counter, then drifts back
        {Kind::Candy, 0.84, 0, 0.5f, 1.3},         // hangs back, then sweeps across late
        {Kind::Flower, 0.84, 0.01f, 1.99f, 1.4},   // straight in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        PlayRig rig;
        // Needed for the registered counters to count: in Intro a candy, for one, would head for
        // the coin target instead.
        rig.flow().StartLevel(GameMode::Progress, 1);
        TweenManager& tweens = *TweenManager::Instance;
        Node* counter = rig.game.engine->scene().root().CreateChild("Counter");
        counter->SetPosition({2, 4, 0});
        for (auto target : {TweenTarget::GemTarget, TweenTarget::CandyTarget, TweenTarget::FlowerTarget})
            tweens.SetTarget(target, counter);
        int landed = 0;
        const auto land = [&] { ++landed; };
        switch (c.kind) {
            case Kind::GemLeft: tweens.CreateGemTween({}, true, land); break;
            case Kind::GemRight: tweens.CreateGemTween({}, false, land); break;
            case Kind::Candy: tweens.CreateCandyTween({}, land); break;
            case Kind::Flower: tweens.CreateFlowerTween({}, land); break;
        }
        ASSERT_EQ(FlyingIcons().size(), 1u);
        // Read before the clock moves, when the icon must already be in place but still have no
        // size.
        EXPECT_EQ(FlyingIcons()[0]->localScale().x, 0.0f) << "grows in from nothing";
        rig.game.engine->Advance(c.sampleAt);
        const float x = FlyingIcons()[0]->position().x;
        EXPECT_GE(x, c.minX);
        EXPECT_LE(x, c.maxX);
        // Completes 1.2 s in total, for example 0.76 + 0.44 for the left gem. Nothing may have
        // landed by then, and the next step goes on to the case's own limit of 1.3 or 1.4 s.
        rig.game.engine->Advance(1.2 - c.sampleAt);
        EXPECT_EQ(landed, 0);
        rig.game.engine->Advance(c.landsBy - 1.2);
        EXPECT_EQ(landed, 1);
        EXPECT_TRUE(FlyingIcons().empty());
        // Lets anything left over finish, so a second call of the landing callback would show up
        // in the count.
        rig.LandFlights();
        EXPECT_EQ(landed, 1);
    }
}

}  // namespace
}  // namespace lexiloop
