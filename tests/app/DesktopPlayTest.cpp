// A new player plays five levels in a row in a real window: SDL's dummy video driver opens it,
// the desktop frame loop pumps SDL's queue into the game, and every move of the player is an SDL
// mouse or key event pushed onto that queue, so the whole desktop input path is the one used.
// Once with the mouse (swiping the wheel, clicking the results screen's button) and once with
// the keyboard (typing the words, Enter to submit and to go on), and once with the mouse in a
// window dragged to another shape on each results screen: the window's own resize events reach
// the game, and the next level's clicks land where it now lays its buttons.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/flow/GameLoader.h"
#include "platform/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FrameLoop.h"
#include "platform/render/GameWindow.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SoftwareWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "play/PlayScreen.h"
#include "play/boosters/HintButton.h"
#include "shell/tutorials/TutorialManager.h"
#include "play/results/ResultsUI.h"
#include "play/wheel/LetterSwipeController.h"
#include "play/wheel/LetterSwipeHandler.h"
#include "support/QuietLog.h"

namespace lexiloop {
namespace {

enum class Hands { Mouse, Keyboard, MouseResizing };
const char* NameOf(Hands hands) {
    return hands == Hands::Mouse ? "Mouse" : hands == Hands::Keyboard ? "Keyboard" : "MouseResizing";
}
void PrintTo(Hands hands, std::ostream* os) { *os << NameOf(hands); }

constexpr int LEVELS = 5;
// A small window keeps the software drawing quick; the game scales to any window.
constexpr int WIDTH = 180, HEIGHT = 320;
constexpr double FRAME = 1.0 / 30.0;
constexpr int FRAME_LIMIT = 30 * 60 * 3;

// Plays from inside the frame loop: each frame it pushes at most one step of input onto SDL's
// queue (the loop pumps it on the next frame), and between moves it waits for the game.
class Player {
public:
    Player(Game& game, Hands hands) : game_(game), hands_(hands) {}

    // Called by the frame loop once a frame; false ends the loop.
    bool Frame() {
        game_.platform().fakeClock->AdvanceSeconds(FRAME);
        if (++frames_ > FRAME_LIMIT || failed_) return false;
        if (!steps_.empty()) {
            auto step = std::move(steps_.front());
            steps_.pop_front();
            step();
            return true;
        }
        if (wait_ && !wait_()) return true;
        wait_ = nullptr;
        return Decide();
    }

    int completed = 0;
    std::vector<std::string> log;
    bool failed_ = false;

private:
    GameStateManager& flow() { return *game_.gameStateManager; }
    PlayScreen& screen() { return *game_.playScreen; }

    // Where a world point of the play camera is in the window's pixels.
    SDL_Point Window(Vector3 world) {
        const Vector2 target = game_.engine->mainCamera().WorldToScreenPoint(world);
        const PointF p{target.x, target.y};
        const PointF back = game_.platform().renderer->ScreenToTarget(p);  // the letterbox offset
        return {static_cast<int>(p.x + (p.x - back.x)), static_cast<int>(p.y + (p.y - back.y))};
    }
    SDL_Point Window(const Button& button) {
        const RectTransform* rt = button.node().rectTransform();
        const Vector2 centre = button.node().LocalToWorld().Apply(rt ? rt->rect().center() : Vector2{});
        return Window(Vector3{centre.x, centre.y, 0});
    }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Mouse(Uint32 type, SDL_Point at, bool held) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = at.x;
            e.motion.y = at.y;
            e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = at.x;
            e.button.y = at.y;
        }
        Push(e);
    }
    static void Key(SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = key;
            Push(e);
        }
    }
    static void Type(char letter) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.text[0] = letter;
        Push(e);
    }

    bool Decide() {
        const GameState state = flow().GetState();
        const auto& level = flow().GetLevelModel();
        if (state == GameState::Results) {
            if (hands_ == Hands::MouseResizing && level && resizedAfter_ != level->levelNo) Resize();
            else GoOn();
            return true;
        }
        if (state != GameState::Playing || !level || level->gameMode != GameMode::Progress) return true;
        if (completed == LEVELS) return false;  // the level after the fifth is open: done
        // Level 2's hint tutorial waits for the hint button before the wheel takes words.
        if (TutorialManager::Instance->ActiveTutorial() == TutorialType::Hint) {
            PressHint();
            return true;
        }
        const WordModel* next = nullptr;
        for (const auto& word : level->words)
            if (!word->found) next = next ? next : word.get();
        if (!next) return true;
        Spell(*next);
        return true;
    }

    void Spell(const WordModel& word) {
        const std::string text = word.word;
        log.push_back("level " + std::to_string(flow().GetLevelModel()->levelNo) + ": " + text);
        if (hands_ == Hands::Keyboard) {
            for (char c : text) steps_.push_back([c] { Type(c); });
            steps_.push_back([] { Key(SDLK_RETURN); });
        } else {
            // The wheel letters this word takes, a letter used once each, as a finger would.
            std::vector<LetterSwipeHandler*> path;
            for (char c : text) {
                const char16_t upper = static_cast<char16_t>(std::toupper(static_cast<unsigned char>(c)));
                for (LetterSwipeHandler* h : screen().wheel->GetHandlers()) {
                    if (h->GetLetter() == upper && std::find(path.begin(), path.end(), h) == path.end()) {
                        path.push_back(h);
                        break;
                    }
                }
            }
            if (path.size() != text.size()) {
                ADD_FAILURE() << "the wheel lacks a letter of " << text;
                failed_ = true;
                return;
            }
            for (std::size_t i = 0; i < path.size(); ++i) {
                LetterSwipeHandler* h = path[i];
                steps_.push_back([this, h, i] {
                    const SDL_Point at = Window(h->node().position());
                    Mouse(SDL_MOUSEMOTION, at, i > 0);
                    if (i == 0) Mouse(SDL_MOUSEBUTTONDOWN, at, true);
                });
            }
            steps_.push_back([this, last = path.back()] {
                Mouse(SDL_MOUSEBUTTONUP, Window(last->node().position()), false);
            });
        }
        // Then wait until the word is on the board and its letters have landed.
        const WordModel* target = &word;
        wait_ = [this, target] {
            const GameState s = flow().GetState();
            if (s != GameState::Playing) return true;  // the level is complete
            return target->found && game_.gameSceneController->boardItemTweens.empty() &&
                   !screen().wheel->isSelectionActive;
        };
    }

    void PressHint() {
        log.push_back("hint tutorial of level " + std::to_string(flow().GetLevelModel()->levelNo));
        Button* button = screen().hintButton->button;
        steps_.push_back([this, button] { Mouse(SDL_MOUSEMOTION, Window(*button), false); });
        steps_.push_back([this, button] { Mouse(SDL_MOUSEBUTTONDOWN, Window(*button), true); });
        steps_.push_back([this, button] { Mouse(SDL_MOUSEBUTTONUP, Window(*button), false); });
        wait_ = [] { return !TutorialManager::Instance->isTutorialActive; };
    }

    // Turned on its side after every other level, then back, as a player drags the window's corner;
    // the game goes on once it has taken the new size.
    void Resize() {
        resizedAfter_ = flow().GetLevelModel()->levelNo;
        const bool wide = resizedAfter_ % 2 == 1;
        const int w = wide ? HEIGHT : WIDTH, h = wide ? WIDTH : HEIGHT;
        log.push_back("window made " + std::to_string(w) + "x" + std::to_string(h));
        IRenderer& renderer = *game_.platform().renderer;
        SDL_Window* window = nullptr;
        if (auto* soft = dynamic_cast<SoftwareWindow*>(&renderer)) window = soft->Window();
        if (auto* gpu = dynamic_cast<SdlRenderer*>(&renderer)) window = gpu->Window();
        if (!window) {
            ADD_FAILURE() << "the renderer has no window";
            failed_ = true;
            return;
        }
        SDL_SetWindowSize(window, w, h);
        wait_ = [this, w, h] {
            const Vector2 screen = game_.engine->screenSize();
            return screen.x == static_cast<float>(w) && screen.y == static_cast<float>(h);
        };
    }

    void GoOn() {
        ResultsUI& results = *screen().resultsUI;
        const int finished = flow().GetLevelModel()->levelNo;
        log.push_back("results of level " + std::to_string(finished));
        if (hands_ == Hands::Keyboard) {
            steps_.push_back([] { Key(SDLK_RETURN); });
        } else {
            Button* button = results.playButton;
            steps_.push_back([this, button] { Mouse(SDL_MOUSEMOTION, Window(*button), false); });
            steps_.push_back([this, button] { Mouse(SDL_MOUSEBUTTONDOWN, Window(*button), true); });
            steps_.push_back([this, button] { Mouse(SDL_MOUSEBUTTONUP, Window(*button), false); });
        }
        ++completed;
        wait_ = [this, finished] {
            const auto& level = flow().GetLevelModel();
            return flow().GetState() == GameState::Playing && level && level->levelNo == finished + 1;
        };
    }

    Game& game_;
    Hands hands_;
    int frames_ = 0;
    int resizedAfter_ = 0;
    std::deque<std::function<void()>> steps_;
    std::function<bool()> wait_;
};

class DesktopPlay : public ::testing::TestWithParam<Hands> {
protected:
    void SetUp() override {
        // Never a real window on a developer's desktop, and the same driver in CI.
        if (const char* before = std::getenv("SDL_VIDEODRIVER")) driverBefore_ = before;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void TearDown() override {
        if (driverBefore_) setenv("SDL_VIDEODRIVER", driverBefore_->c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
    }

private:
    std::optional<std::string> driverBefore_;
    testing::QuietLog quiet_;
};

TEST_P(DesktopPlay, ANewPlayerPlaysFiveLevelsInARowThroughTheWindowsInput) {
    PlatformServices services = PlatformServices::ForTests(LEXILOOP_SOURCE_ASSETS);
    services.fakeClock->SetUtcNow(*DateTime::ParseIso("2026-03-05T10:00:00", DateTimeKind::Utc));
    services.renderer = GameWindow::Open("Lexiloop", WindowPlacement::Sized(WIDTH, HEIGHT));
    ASSERT_TRUE(services.renderer) << "SDL's dummy video driver opened no window";
    Game game(std::move(services), GameStart::LoadingScene);

    Player player(game, GetParam());
    FrameLoop::Options options;
    options.fixedDelta = FRAME;
    FrameLoop::Run(*game.engine, *game.platform().renderer, options, [&] { return player.Frame(); });

    std::string story;
    for (const auto& line : player.log) story += line + "\n";
    EXPECT_EQ(player.completed, LEVELS) << story;
    EXPECT_EQ(game.dataManager->dataModel->GetInventoryValue(InventoryType::Level), LEVELS + 1) << story;
    ASSERT_TRUE(game.gameStateManager->GetLevelModel()) << story;
    EXPECT_EQ(game.gameStateManager->GetLevelModel()->levelNo, LEVELS + 1) << story;
    EXPECT_EQ(game.gameStateManager->GetState(), GameState::Playing) << story;
}

INSTANTIATE_TEST_SUITE_P(Hands, DesktopPlay, ::testing::Values(Hands::Mouse, Hands::Keyboard, Hands::MouseResizing),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace lexiloop
