// The booster buttons and dart mode on the real game, pressed through the scenario driver.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "platform/audio/NullAudio.h"
#include "platform/engine/Animator.h"
#include "services/utils/Utils.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

// The order matters, as the tests fill it by position: {2, 0, 0, 300} is two hints and 300 coins,
// {1, 0, 1, 0} one hint and one dart.
struct Owned {
    int hints = 0, multipleHints = 0, darts = 0, coins = 0;
};

// Shared ground for the booster tests: Play puts a chosen save into the running game, and the
// helpers read board, inventory and events back through the driver. Googletest makes a new fixture
// for each test, so no test sees another's game.
class Boosters : public ::testing::Test {
protected:
    // A saved game at `level` owning `owned`, every tutorial done, and that level opened from home.
    void Play(int level, Owned owned, const Json& playData = nullptr) {
        // Started on the first call only; a test may call Play again to swap the save in the same
        // running game.
        if (g.State()["state"] == "None") g.Ok({{"cmd", "start"}});
        Json document = {{"version", 1},
                         {"inventory", Json::array({{{"type", 1}, {"amount", level}},
                                                    {{"type", 2}, {"amount", owned.coins}},
                                                    {{"type", 4}, {"amount", owned.hints}},
                                                    {{"type", 5}, {"amount", owned.multipleHints}},
                                                    {{"type", 6}, {"amount", owned.darts}}})},
                         {"tutorialData", {{"swipe", true}, {"hint", true}, {"dart", true}, {"multipleHint", true}}}};
        // Left out when null, so the level opens without stored progress; otherwise the board
        // comes up with the given letters already placed.
        if (!playData.is_null()) document["progressPlayData"] = playData;
        // Today's daily gift taken, so its popup leaves the home screen free.
        document["lastDailyGiftClaimTime"] = Utils::DateTimeToUnixTimeStamp(g.driver->session().clock().Now());
        g.Ok({{"cmd", "setDocument"}, {"document", document}});
        g.Advance(1);
        // The ASSERT macros need a function returning void, which is why Play hands nothing back.
        ASSERT_TRUE(g.Tap("PlayButton")) << g.lastError;
        g.Advance(2.5);
        ASSERT_EQ(g.State()["state"], "Playing");
    }
    // Asks the driver anew on each call, so a count taken before a tap must be kept in a variable
    // to compare with later.
    Json Cells() { return g.Ok({{"cmd", "board"}})["cells"]; }
    int CellsIn(const char* state) {
        int n = 0;
        for (const auto& cell : Cells()) n += cell["state"] == state;
        return n;
    }
    // The amounts reported as on disk, so an expectation on them covers the saving of a payment as
    // well as the charge.
    Json OnDisk() { return g.State()["inventory"]["onDisk"]; }
    Game& game() { return g.driver->session().game(); }
    // Returns the answer's ok flag, so a test can expect a refused tap as well as an accepted one.
    // The error text goes to lastError and is empty after a success.
    bool TapTile(const Json& cell) {
        const Json answer = g.Send({{"cmd", "tapTile"}, {"x", cell["x"]}, {"y", cell["y"]}});
        g.lastError = answer.value("error", "");
        return answer["ok"] == true;
    }
    // Gives the first match in board order, or a null Json when no cell is in that state; callers
    // check is_null before using its coordinates.
    Json FirstCellIn(const char* state) {
        for (const auto& cell : Cells())
            if (cell["state"] == state) return cell;
        return nullptr;
    }
    // The "GameMode" of the last analytics event of that name, or "" when it has none.
    std::string ModeOfLast(const std::string& name) {
        // Stays "-" when no event of that name was logged, which tells that case apart from an
        // event without a mode.
        std::string mode = "-";
        const Json events = g.Ok({{"cmd", "events"}, {"since", 0}})["events"];
        for (const auto& e : events)
            if (e["sink"] == "analytics" && e["name"] == name) mode = e["parameters"].value("GameMode", "");
        return mode;
    }

    DrivenGame g;
};

// One way to pay for a hint: what is owned at the start, how many tiles it uncovers, what is left
// afterwards, the event expected once and how often the shop opens.
struct HintCase {
    const char* name;
    Owned owned;
    int uncovered;
    int hintsAfter, coinsAfter;
    const char* event;
    int shopOpened;
};

// Googletest finds this by overload and prints the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }

class HintPress : public Boosters, public ::testing::WithParamInterface<HintCase> {};

// The hint lands after its flight; it is paid with a hint, else with 100 coins, else the
// shop opens and nothing is charged.
TEST_P(HintPress, PaysWithAHintOrCoinsOrOpensTheShop) {
    const HintCase c = GetParam();
    Play(50, c.owned);
    int shopOpened = 0;
    // Replaces the game's shop hook with a counter, so the test sees the request without a popup
    // opening.
    game().showShop = [&] { ++shopOpened; };
    // Counted before the press, since the number of hidden tiles depends on the level's layout.
    const int hidden = CellsIn("Hidden");
    ASSERT_TRUE(g.Tap("HintButton")) << g.lastError;
    EXPECT_EQ(CellsIn("Hint"), 0) << "the hint is still flying";
    g.Advance(1.0);
    EXPECT_EQ(CellsIn("Hint"), c.uncovered);
    EXPECT_EQ(CellsIn("Hidden"), hidden - c.uncovered);
    EXPECT_EQ(OnDisk()["Hint"], c.hintsAfter);
    EXPECT_EQ(OnDisk()["Coin"], c.coinsAfter);
    EXPECT_EQ(g.Count(c.event), 1);
    EXPECT_EQ(ModeOfLast(c.event), "Progress");
    EXPECT_EQ(shopOpened, c.shopOpened);
    if (c.uncovered) {
        // The hint tile is stored with the level.
        int stored = 0;
        // State 1 in the stored letters is a tile shown as a hint, the same value the next test
        // writes to prepare its board.
        const Json letters = g.Ok({{"cmd", "document"}})["document"]["progressPlayData"]["letters"];
        for (const auto& cell : letters)
            stored += cell["state"] == 1;
        EXPECT_EQ(stored, 1);
    }
}

// Owned spends one of its two hints and keeps its 300 coins; Coins has none and pays 100, leaving
// 200; Short has 50, below the price, so it keeps them and the shop opens. The names become the
// ends of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, HintPress,
                         ::testing::Values(HintCase{"Owned", {2, 0, 0, 300}, 1, 1, 300, "HintUsed_Inventory", 0},
                                           HintCase{"Coins", {0, 0, 0, 300}, 1, 0, 200, "HintUsed_Coin", 0},
                                           HintCase{"Short", {0, 0, 0, 50}, 0, 0, 50, "Hint_ToShop", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Boosters, MultipleHintWithThreeTilesLeftGivesThreeAtTheFullPrice) {
    // Level 50 with every cell but three already shown as hints.
    Play(50, {0, 0, 0, 1000});
    // The level was opened once just to learn its cells and id; the save built from them then
    // replaces it in a second Play.
    Json letters = Json::array();
    const Json cells = Cells();
    // Starting at 3 leaves the first three cells out of the save, so they stay hidden.
    for (std::size_t i = 3; i < cells.size(); ++i) {
        const std::string letter = cells[i]["letter"];
        // A letter is stored as its character code, so "A" is written as 65.
        letters.push_back({{"position", {{"x", cells[i]["x"]}, {"y", cells[i]["y"]}}},
                           {"letter", static_cast<int>(letter[0])},
                           {"state", 1}});
    }
    const Json level = g.State()["level"];
    Play(50, {0, 0, 0, 1000},
         {{"levelId", level["id"]}, {"levelNo", 50}, {"version", 0}, {"otherWords", Json::array()},
          {"letters", letters}, {"wisdom", 0}});
    // Proves that the prepared letters were accepted; otherwise the press below would be tested on
    // a different board.
    ASSERT_EQ(CellsIn("Hidden"), 3);
    ASSERT_TRUE(g.Tap("MultipleHintButton")) << g.lastError;
    g.Advance(1.0);
    EXPECT_EQ(CellsIn("Hidden"), 0);
    // 1000 - 300: the price is not reduced for uncovering just the three tiles that were left.
    EXPECT_EQ(OnDisk()["Coin"], 700);
    EXPECT_EQ(g.Count("MultipleHintUsed_Coin"), 1);
    // Nothing is left to hint: the next press charges nothing.
    ASSERT_TRUE(g.Tap("MultipleHintButton")) << g.lastError;
    EXPECT_EQ(OnDisk()["Coin"], 700);
}

TEST_F(Boosters, DartModePaysOnTheTileTapAndOnlyHiddenTilesTakeIt) {
    Play(50, {0, 0, 0, 300});
    // A found word gives revealed tiles to tap.
    const Json word = g.Ok({{"cmd", "board"}})["words"][0];
    // Finding the level's first word by a swipe is what turns its tiles from hidden to revealed.
    g.Ok({{"cmd", "swipe"}, {"letters", word["word"]}});
    g.Advance(1.5);
    const Json revealed = FirstCellIn("Revealed");
    const Json hidden = FirstCellIn("Hidden");
    ASSERT_FALSE(revealed.is_null());
    ASSERT_FALSE(hidden.is_null());

    // Cancelling charges nothing and gives the dart button back.
    ASSERT_TRUE(g.Tap("DartButton")) << g.lastError;
    EXPECT_FALSE(g.Tap("DartButton")) << "hidden while dart mode is on";
    ASSERT_TRUE(g.Tap("DartCancelButton")) << g.lastError;
    EXPECT_FALSE(g.Tap("DartCancelButton"));

    ASSERT_TRUE(g.Tap("DartButton")) << g.lastError;
    // Both presses that opened dart mode count, the cancelled one included, while the refused tap
    // in between does not.
    EXPECT_EQ(g.Count("DartHudButtonClicked_Coin"), 2);
    EXPECT_EQ(OnDisk()["Coin"], 300);
    g.Send({{"cmd", "back"}});
    EXPECT_EQ(g.State()["state"], "Playing") << "the back key stays in the level";
    // The coins stay at 300 after this tap, and dart mode stays on for the hidden tile tapped
    // below.
    EXPECT_FALSE(TapTile(revealed)) << "the dimming layer takes the tap";
    EXPECT_EQ(OnDisk()["Coin"], 300);
    EXPECT_FALSE(g.Tap("HintButton")) << "under the dimming layer";

    ASSERT_TRUE(TapTile(hidden)) << g.lastError;
    // 300 - 200: the dart is charged here, on the tile, and not when its button was pressed.
    EXPECT_EQ(OnDisk()["Coin"], 100);
    EXPECT_EQ(g.Count("DartUsed_Coin"), 1);
    // Looks the tile up again by its coordinates, because `hidden` is a copy from before the tap.
    // A dart leaves it as a hint, not as revealed.
    for (const auto& cell : Cells()) {
        if (cell["x"] == hidden["x"] && cell["y"] == hidden["y"]) {
            EXPECT_EQ(cell["state"], "Hint");
        }
    }
    EXPECT_TRUE(g.Tap("DartButton")) << "dart mode ended with the tap: " << g.lastError;
}

TEST_F(Boosters, AnIdlePlayerIsRemindedOfTheBoosterRankedFirst) {
    // A dart owned outranks a hint owned; no multiple hint is owned.
    Play(50, {1, 0, 1, 0});
    // Needs both conditions, since the current state alone does not tell whether the animation is
    // still running.
    const auto reminding = [&](Node* button) {
        const Animator* animator = button->GetComponent<Animator>();
        return animator->isPlaying() && animator->currentState() == "Reminder";
    };
    const auto& audio = dynamic_cast<const NullAudio&>(*game().platform().audio);
    // Counts over the whole list of played effects, so a second reminder would show up as 2.
    const auto heard = [&] {
        const auto& played = audio.PlayedEffects();
        return std::count(played.begin(), played.end(), "hintReminder");
    };
    // A shuffle at 20 s starts the 30 s over.
    g.Advance(20);
    ASSERT_TRUE(g.Tap("ShuffleButton")) << g.lastError;
    // This is 49.5 s into the level but 29.5 s after the shuffle, so silence here shows that the
    // wait began again. The next 0.6 s brings it to 30.1 s and past the limit.
    g.Advance(29.5);
    EXPECT_EQ(heard(), 0);
    g.Advance(0.6);
    EXPECT_EQ(heard(), 1);
    EXPECT_TRUE(reminding(game().gameSceneController->DartButton));
    // The hint is owned too, so this shows that only the higher-ranked dart is pointed out.
    EXPECT_FALSE(reminding(game().gameSceneController->HintButton));
}

}  // namespace
}  // namespace lexiloop
