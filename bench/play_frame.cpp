// The play screen of a seven-letter level with 40 tiles (progress level 3477 of the content),
// drawn off screen at 540x960 over a whole game. Prints the wall time from `StartLevel` to the
// end of the first rendered frame, and the median frame (update plus software render) while
// letters fly: each board word but the last is swiped on the wheel with the pointer, and the
// frames are timed until its letters have landed; the release frame itself, which judges and
// saves, is reported apart. Before the words, the frames while a multiple hint's trails fly from
// its button.
// Pass a PNG path to see a frame mid-flight.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/flow/GameLoader.h"
#include "platform/Log.h"
#include "platform/audio/NullAudio.h"
#include "platform/engine/Camera.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/time/SystemClock.h"
#include "play/board/BoardItem.h"
#include "play/boosters/HintManager.h"
#include "play/boosters/MultipleHintButton.h"
#include "play/wheel/LetterSwipeController.h"
#include "play/wheel/LetterSwipeHandler.h"

using namespace lexiloop;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr int LEVEL = 3477;
constexpr int START_RUNS = 30;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "bench_play_frame: %s\n", what);
    std::exit(1);
}

struct TempProfile {
    std::filesystem::path folder;
    TempProfile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexiloop-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) Fail("cannot make a profile folder");
        folder = pattern;
    }
    ~TempProfile() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

std::unique_ptr<Game> Start(const std::filesystem::path& folder) {
    std::string error;
    auto profile = Profile::Open(ProfilePaths::Resolve(folder), error);
    if (!profile) Fail(error.c_str());
    auto services = PlatformServices::ForProfile(std::move(profile), std::make_unique<SystemClock>(std::nullopt),
                                                 LEXILOOP_SOURCE_ASSETS);
    services.renderer = OffscreenRenderer::Create(WIDTH, HEIGHT);
    services.audio = std::make_unique<NullAudio>();
    auto game = std::make_unique<Game>(std::move(services), GameStart::LoadingScene);
    for (int frame = 0;; ++frame) {
        if (frame > 60 * 60) Fail("the start-up did not finish");
        game->engine->Step(Engine::kFixedStep);
        std::vector<GameLoader*> loaders;
        game->engine->scene().root().GetComponentsInChildren(loaders, true);
        if (!loaders.empty() && loaders.front()->isDone) break;
    }
    return game;
}

bool RunUntil(Game& game, const std::function<bool()>& done, double seconds) {
    for (double t = 0; !done(); t += Engine::kFixedStep) {
        if (t > seconds) return false;
        game.engine->Step(Engine::kFixedStep);
    }
    return true;
}

Vector2 ScreenOf(Game& game, LetterSwipeHandler* handler) {
    return game.engine->mainCamera().WorldToScreenPoint(handler->node().position());
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetStderrEnabled(false);
    TempProfile profile;
    auto game = Start(profile.folder);
    // A player who has reached the level, so the booster buttons of that level are shown too.
    for (auto* model : {game->dataManager->dataModel.get(), game->dataManager->preSubmitDataModel.get()})
        model->SetInventoryValue(InventoryType::Level, LEVEL);
    GameStateManager& flow = *game->gameStateManager;
    Engine& engine = *game->engine;
    const auto playing = [&] { return flow.GetState() == GameState::Playing; };

    // The session's first start is the home screen's play button; each later timed start follows
    // the level before it, as the results screen's next button does.
    const auto start = [&](int levelNo) {
        const auto begin = Clock::now();
        flow.StartLevel(GameMode::Progress, levelNo);
        engine.Step(Engine::kFixedStep);
        const double ms = MsSince(begin);
        if (!RunUntil(*game, playing, 5)) Fail("the level did not become playable");
        return ms;
    };
    flow.BackToIntro();
    if (!RunUntil(*game, [&] { return flow.GetState() == GameState::Intro; }, 5)) Fail("the home screen did not open");
    game->engine->Advance(1.0);
    const double firstMs = start(LEVEL);
    start(LEVEL - 1);
    std::vector<double> startMs;
    for (int run = 0; run < START_RUNS; ++run) {
        startMs.push_back(start(LEVEL));
        if (run + 1 < START_RUNS) start(LEVEL - 1);
    }
    const auto& level = flow.GetLevelModel();
    if (!level || level->levelNo != LEVEL) Fail("the level did not start");
    int tiles = 0;
    for (const auto& cell : level->letters) tiles += cell ? 1 : 0;
    const std::string letters = level->GetLongestWord();

    // A multiple hint pressed on its button: five trails fly from it to the board at once.
    for (auto* model : {game->dataManager->dataModel.get(), game->dataManager->preSubmitDataModel.get()})
        model->SetInventoryValue(InventoryType::MultipleHint, 1);
    engine.Advance(1.0);  // the button's count settles
    Node& hintButton = game->playScreen->multipleHintButton->button->node();
    const Vector2 at = engine.mainCamera().WorldToScreenPoint(hintButton.position());
    engine.input().PointerDown(at);
    engine.Step(Engine::kFixedStep);
    engine.input().PointerUp(at);
    engine.Step(Engine::kFixedStep);
    const auto& pending = HintManager::Instance->hintAnimationPendingItems;
    if (pending.empty()) Fail("the multiple hint gave no hint");
    const auto flying = [&] {
        return std::any_of(pending.begin(), pending.end(),
                           [](const BoardItem* item) { return item->GetState() == LetterState::Hidden; });
    };
    std::vector<double> hintMs;
    while (flying()) {
        const auto begin = Clock::now();
        engine.Step(Engine::kFixedStep);
        hintMs.push_back(MsSince(begin));
        if (hintMs.size() > 600) Fail("the hints never landed");
    }
    const std::size_t pendingCount = pending.size();

    GameSceneController& scene = *game->gameSceneController;
    LetterSwipeController& wheel = *game->playScreen->wheel;
    std::vector<double> flightMs, releaseMs;
    bool saved = false;
    for (std::size_t w = 0; w + 1 < level->words.size(); ++w) {
        const std::string word = level->words[w]->word;
        for (std::size_t i = 0; i < word.size(); ++i) {
            LetterSwipeHandler* handler = wheel.GetHandlerNotSelected(static_cast<char16_t>(word[i]));
            if (!handler) Fail("a word's letter is not on the wheel");
            if (i == 0) engine.input().PointerDown(ScreenOf(*game, handler));
            else engine.input().PointerMove(ScreenOf(*game, handler));
            engine.Step(Engine::kFixedStep);
        }
        engine.input().PointerUp(engine.input().pointerPosition());
        const auto release = Clock::now();
        engine.Step(Engine::kFixedStep);
        releaseMs.push_back(MsSince(release));
        if (scene.boardItemTweens.empty()) Fail("no letters flew for a board word");
        int frame = 0;
        while (!scene.boardItemTweens.empty()) {
            const auto begin = Clock::now();
            engine.Step(Engine::kFixedStep);
            flightMs.push_back(MsSince(begin));
            if (++frame == 20 && argc > 1 && !saved) {
                saved = true;
                dynamic_cast<OffscreenRenderer&>(*game->platform().renderer).ReadPixels().SavePng(argv[1]);
            }
            if (frame > 600) Fail("the letters never landed");
        }
        if (!RunUntil(*game, playing, 5)) Fail("the level did not return to play");
    }

    std::printf("level %d: %zu letters (%s), %d tiles, %zu words, at %dx%d\n", LEVEL, letters.size(), letters.c_str(),
                tiles, level->words.size(), WIDTH, HEIGHT);
    std::printf("StartLevel to the first rendered frame, after the level before: %.3f ms median of %d "
                "(target <= 5 ms); from the home screen, the session's first: %.3f ms\n",
                Median(startMs), START_RUNS, firstMs);
    std::printf("frame while letters fly (update + offscreen software render): %.3f ms median of %zu frames, "
                "%.3f ms at the 90th percentile (target <= 4 ms)\n",
                Median(flightMs), flightMs.size(),
                [&] {
                    auto v = flightMs;
                    std::sort(v.begin(), v.end());
                    return v.empty() ? 0 : v[v.size() * 9 / 10];
                }());
    std::printf("frame of a board word's release (judging, saving, the flights set off): %.3f ms median of %zu\n",
                Median(releaseMs), releaseMs.size());
    std::sort(hintMs.begin(), hintMs.end());
    std::printf("frame while a multiple hint's %zu trails fly, every booster button shown: %.3f ms median of %zu "
                "frames, %.3f ms at the 90th percentile (target <= 4 ms); the slowest, as the hints land and "
                "save: %.3f ms\n",
                pendingCount, Median(hintMs), hintMs.size(), hintMs[hintMs.size() * 9 / 10], hintMs.back());
    return 0;
}
