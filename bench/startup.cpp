// Cold start to the first interactive frame of the home screen: a returning player's profile on
// disk (Level 2, so the start-up ends on the home screen), the whole start-up sequence through the
// loading scene, drawn off screen at 540x960, each frame stepped by the wall time it took.
// The reported time is wall time from building the Game to the frame after "Game Ready".
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "core/flow/GameLoader.h"
#include "platform/Log.h"
#include "platform/audio/NullAudio.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/time/SystemClock.h"

using namespace lexiloop;
using Clock = std::chrono::steady_clock;

namespace {

std::unique_ptr<Game> Start(const std::filesystem::path& folder) {
    std::string error;
    auto profile = Profile::Open(ProfilePaths::Resolve(folder), error);
    if (!profile) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    auto services = PlatformServices::ForProfile(std::move(profile), std::make_unique<SystemClock>(std::nullopt),
                                                 LEXILOOP_SOURCE_ASSETS);
    services.renderer = OffscreenRenderer::Create(540, 960);
    services.audio = std::make_unique<NullAudio>();
    return std::make_unique<Game>(std::move(services), GameStart::LoadingScene);
}

GameLoader* Loader(Game& game) {
    std::vector<GameLoader*> all;
    game.engine->scene().root().GetComponentsInChildren(all, true);
    return all.empty() ? nullptr : all.front();
}

// Steps frames by their wall time until the start-up has finished; false after 30 s.
bool RunStartUp(Game& game, double& loadTime) {
    auto last = Clock::now();
    const auto limit = last + std::chrono::seconds(30);
    while (Clock::now() < limit) {
        const auto now = Clock::now();
        game.engine->Step(std::chrono::duration<double>(now - last).count());
        last = now;
        if (GameLoader* loader = Loader(game); loader && loader->isDone) {
            loadTime = loader->loadTime;
            game.engine->Step(std::chrono::duration<double>(Clock::now() - last).count());
            return true;
        }
    }
    return false;
}

struct Profile2 {
    std::filesystem::path folder;
    Profile2() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexiloop-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        auto game = Start(folder);
        double unused = 0;
        if (!RunStartUp(*game, unused)) std::abort();
        game->dataManager->dataModel->SetInventoryValue(InventoryType::Level, 2);
        game->dataManager->preSubmitDataModel->SetInventoryValue(InventoryType::Level, 2);
        game->dataManager->Save();
    }
    ~Profile2() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_ColdStartToHomeScreen(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Profile2 profile;
    double loadTime = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        auto game = Start(profile.folder);
        if (!RunStartUp(*game, loadTime)) {
            state.SkipWithError("the start-up did not finish");
            break;
        }
        if (!IntroSceneController::Instance->isShown) {
            state.SkipWithError("the start-up did not end on the home screen");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["loadTime_ms"] = loadTime * 1000;
}

}  // namespace

BENCHMARK(BM_ColdStartToHomeScreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->DisplayAggregatesOnly(true);

BENCHMARK_MAIN();
