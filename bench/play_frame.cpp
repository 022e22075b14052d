// The play screen of a seven-letter level with 40 tiles (progress level 3477 of the content) in a
// real window on a private Xvfb, audio open (the dummy driver where there is no sound device),
// at 540x960 and at 1080x1920. Prints the wall time from `StartLevel` to the end of the first
// presented frame, and the frame time (update + render + present, as the window loop runs it,
// unchanged frames skipped as it skips them) over a scripted play at 60 Hz: each board word but
// the last is swiped with the pointer gliding from letter to letter, released, and its letters
// fly to the board; p50 and p99 of every frame of that, the release frames (judging, saving)
// apart. Before the words, the frames while a multiple hint's trails fly from its button, every
// booster button shown. The level's picture is painted at the window's size first, as the game
// does. The slowest frames are listed with what happened in them; BENCH_DUMP=PREFIX writes every
// frame to PREFIX540 and PREFIX1080. Pass a PNG path to see a frame mid-flight at 540x960.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DesktopSession.h"
#include "app/Game.h"
#include "core/flow/GameLoader.h"
#include "platform/Log.h"
#include "platform/audio/SdlAudio.h"
#include "platform/engine/Camera.h"
#include "platform/audio/SoundSynth.h"
#include "platform/engine/Sprite.h"
#include "platform/render/BackgroundPainter.h"
#include "platform/render/GameWindow.h"
#include "platform/render/SoftwareWindow.h"
#include "platform/time/SystemClock.h"
#include "play/board/BoardItem.h"
#include "play/boosters/HintManager.h"
#include "play/boosters/MultipleHintButton.h"
#include "play/wheel/LetterSwipeController.h"
#include "play/wheel/LetterSwipeHandler.h"
#include "shell/background/BackgroundController.h"

using namespace lexiloop;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int LEVEL = 3477;
constexpr int START_RUNS = 30;
constexpr int GLIDE_FRAMES = 6;  // 100 ms from one letter to the next, as a quick swipe goes
constexpr double FRAME_SECONDS = 1.0 / 60;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double At(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}
double Median(const std::vector<double>& v) { return At(v, 0.5); }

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

std::unique_ptr<Game> Start(const std::filesystem::path& folder, int width, int height) {
    std::string error;
    auto profile = Profile::Open(ProfilePaths::Resolve(folder), error);
    if (!profile) Fail(error.c_str());
    auto services = PlatformServices::ForProfile(std::move(profile), std::make_unique<SystemClock>(std::nullopt),
                                                 LEXILOOP_SOURCE_ASSETS);
    services.renderer = GameWindow::Open("Lexiloop", WindowPlacement::Sized(width, height));
    // As the game starts: the pictures are painted at the window's size where it is larger.
    services.backgroundPainter =
        std::make_unique<BackgroundPainter>(services.profile->paths().cache / "Backgrounds");
    if (!services.renderer) Fail("no window");
    if (auto audio = SdlAudio::Create()) {
        SdlAudio* sdl = audio.get();
        services.audio = std::move(audio);
        SoundSynth::AddAll(*sdl);
        sdl->WaitForClips();  // the start-up's own cost is bench_startup's
    } else {
        Fail("no audio, not even SDL's dummy driver");
    }
    auto game = std::make_unique<Game>(std::move(services), GameStart::LoadingScene);
    game->engine->skipUnchangedFrames = true;  // as the window's loop runs it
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

// What one timed frame was: the slowest are listed with it.
struct FrameNote {
    double ms = 0, updateMs = 0;
    std::string what;
    long changedPixels = 0;
};

long ChangedPixels(IRenderer* renderer) {
    auto* window = dynamic_cast<SoftwareWindow*>(renderer);
    if (!window) return -1;
    long n = 0;
    for (const PixelBox& b : window->Changed()) n += static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0);
    return n;
}

// One frame at the 60 Hz beat: timed from the step's start to the end of its present, then
// waiting for the next beat as the window loop does. The update and the drawing are timed
// apart for the list of the slowest frames.
struct Beat {
    Clock::time_point next = Clock::now();
    std::string what;
    std::vector<FrameNote>* notes = nullptr;
    double Frame(Engine& engine) {
        const auto begin = Clock::now();
        engine.drawEachFrame = false;
        engine.Step(FRAME_SECONDS);
        const double updateMs = MsSince(begin);
        engine.RenderFrame();
        engine.drawEachFrame = true;
        const double ms = MsSince(begin);
        if (notes)
            notes->push_back({ms, updateMs, what, engine.frameDrawn() ? ChangedPixels(engine.renderer()) : 0});
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FRAME_SECONDS));
        if (next < Clock::now()) next = Clock::now();
        std::this_thread::sleep_until(next);
        return ms;
    }
};

struct Figures {
    double startMs = 0, firstStartMs = 0;
    std::vector<double> frameMs, releaseMs, hintMs;
    std::size_t hintTrails = 0;
    std::string level;
    std::vector<FrameNote> notes;
};

Figures Run(int width, int height, const char* png) {
    TempProfile profile;
    auto game = Start(profile.folder, width, height);
    // A player who has reached the level, so the booster buttons of that level are shown too.
    for (auto* model : {game->dataManager->dataModel.get(), game->dataManager->preSubmitDataModel.get()})
        model->SetInventoryValue(InventoryType::Level, LEVEL);
    GameStateManager& flow = *game->gameStateManager;
    Engine& engine = *game->engine;
    const auto playing = [&] { return flow.GetState() == GameState::Playing; };
    Figures f;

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
    f.firstStartMs = start(LEVEL);
    start(LEVEL - 1);
    std::vector<double> startMs;
    for (int run = 0; run < START_RUNS; ++run) {
        startMs.push_back(start(LEVEL));
        if (run + 1 < START_RUNS) start(LEVEL - 1);
    }
    f.startMs = Median(startMs);
    // The player sees the level's picture painted at the window's size once it is ready.
    BackgroundController& backdrop = *game->backgroundController;
    const auto sharp = [&] {
        const TextureSize want = backdrop.SharpSize();
        if (want.height == 0) return true;
        const TextureHandle shown = backdrop.backgroundRenderer ? backdrop.backgroundRenderer->texture : TextureHandle{};
        return engine.renderer()->GetTextureSize(shown).height >= want.height;
    };
    if (!RunUntil(*game, sharp, 20)) Fail("the level's picture was never painted at the window's size");
    const auto& level = flow.GetLevelModel();
    if (!level || level->levelNo != LEVEL) Fail("the level did not start");
    int tiles = 0;
    for (const auto& cell : level->letters) tiles += cell ? 1 : 0;
    char text[160];
    std::snprintf(text, sizeof text, "level %d: %zu letters (%s), %d tiles, %zu words", LEVEL,
                  level->GetLongestWord().size(), level->GetLongestWord().c_str(), tiles, level->words.size());
    f.level = text;

    Beat beat;
    beat.what = "multiple hint";
    // A multiple hint pressed on its button: five trails fly from it to the board at once.
    for (auto* model : {game->dataManager->dataModel.get(), game->dataManager->preSubmitDataModel.get()})
        model->SetInventoryValue(InventoryType::MultipleHint, 1);
    engine.Advance(1.0);  // the button's count settles
    Node& hintButton = game->playScreen->multipleHintButton->button->node();
    const Vector2 hintAt = engine.mainCamera().WorldToScreenPoint(hintButton.position());
    engine.input().PointerDown(hintAt);
    f.hintMs.push_back(beat.Frame(engine));
    engine.input().PointerUp(hintAt);
    f.hintMs.push_back(beat.Frame(engine));
    const auto& pending = HintManager::Instance->hintAnimationPendingItems;
    if (pending.empty()) Fail("the multiple hint gave no hint");
    f.hintTrails = pending.size();
    const auto flying = [&] {
        return std::any_of(pending.begin(), pending.end(),
                           [](const BoardItem* item) { return item->GetState() == LetterState::Hidden; });
    };
    while (flying()) {
        f.hintMs.push_back(beat.Frame(engine));
        if (f.hintMs.size() > 600) Fail("the hints never landed");
    }

    GameSceneController& scene = *game->gameSceneController;
    LetterSwipeController& wheel = *game->playScreen->wheel;
    bool saved = false;
    beat.notes = &f.notes;
    for (std::size_t w = 0; w + 1 < level->words.size(); ++w) {
        const std::string word = level->words[w]->word;
        beat.what = "swipe " + word;
        Vector2 at{};
        for (std::size_t i = 0; i < word.size(); ++i) {
            LetterSwipeHandler* handler = wheel.GetHandlerNotSelected(static_cast<char16_t>(word[i]));
            if (!handler) Fail("a word's letter is not on the wheel");
            const Vector2 to = ScreenOf(*game, handler);
            if (i == 0) {
                engine.input().PointerDown(to);
                f.frameMs.push_back(beat.Frame(engine));
            } else {
                for (int g = 1; g <= GLIDE_FRAMES; ++g) {
                    const float t = static_cast<float>(g) / GLIDE_FRAMES;
                    engine.input().PointerMove({at.x + (to.x - at.x) * t, at.y + (to.y - at.y) * t});
                    f.frameMs.push_back(beat.Frame(engine));
                }
            }
            at = to;
        }
        engine.input().PointerUp(engine.input().pointerPosition());
        beat.what = "release " + word;
        const double release = beat.Frame(engine);
        f.releaseMs.push_back(release);
        f.frameMs.push_back(release);
        if (scene.boardItemTweens.empty()) Fail("no letters flew for a board word");
        int frame = 0;
        while (!scene.boardItemTweens.empty()) {
            beat.what = "flight " + word + " +" + std::to_string(frame + 1);
            f.frameMs.push_back(beat.Frame(engine));
            if (++frame == 20 && png && !saved) {
                saved = true;
                game->platform().renderer->ReadPixels().SavePng(png);
            }
            if (frame > 600) Fail("the letters never landed");
        }
        while (!playing()) {
            beat.what = "after " + word + " +" + std::to_string(frame + 1);
            f.frameMs.push_back(beat.Frame(engine));
            if (++frame > 600) Fail("the level did not return to play");
        }
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetStderrEnabled(false);
    bench::DesktopSession desktop;
    if (!desktop.ok()) Fail("cannot start Xvfb (install the xvfb package)");
    std::printf("desktop: Xvfb %s, audio through %s\n", desktop.display().c_str(), desktop.audio().c_str());
    struct Size {
        int w, h;
        double targetMs;
    };
    for (const Size size : {Size{540, 960, 4}, Size{1080, 1920, 8}}) {
        const Figures f = Run(size.w, size.h, size.w == 540 && argc > 1 ? argv[1] : nullptr);
        const double p99 = At(f.frameMs, 0.99);
        std::printf("%dx%d, %s\n", size.w, size.h, f.level.c_str());
        std::printf("  StartLevel to the first presented frame, after the level before: %.3f ms median of %d "
                    "(target <= 5 ms); from the home screen, the session's first: %.3f ms\n",
                    f.startMs, START_RUNS, f.firstStartMs);
        std::printf("  frame (update + render + present) over swipes, releases and flights at 60 Hz: p50 %.3f ms, "
                    "p99 %.3f ms of %zu frames (target p99 <= %.0f ms: %s)\n",
                    At(f.frameMs, 0.5), p99, f.frameMs.size(), size.targetMs, p99 <= size.targetMs ? "met" : "MISSED");
        std::printf("  release frames (judging, saving, the flights set off): p50 %.3f ms, max %.3f ms of %zu\n",
                    At(f.releaseMs, 0.5), At(f.releaseMs, 1.0), f.releaseMs.size());
        std::printf("  while a multiple hint's %zu trails fly, every booster button shown: p50 %.3f ms, p99 %.3f ms "
                    "of %zu frames (target p99 <= %.0f ms: %s)\n",
                    f.hintTrails, At(f.hintMs, 0.5), At(f.hintMs, 0.99), f.hintMs.size(), size.targetMs,
                    At(f.hintMs, 0.99) <= size.targetMs ? "met" : "MISSED");
        if (const char* dump = std::getenv("BENCH_DUMP")) {
            FILE* out = std::fopen((std::string(dump) + std::to_string(size.w)).c_str(), "w");
            for (const FrameNote& n : f.notes)
                std::fprintf(out, "%6.2f %6.2f %8ld %s\n", n.ms, n.updateMs, n.changedPixels, n.what.c_str());
            std::fclose(out);
        }
        std::vector<FrameNote> slow = f.notes;
        std::sort(slow.begin(), slow.end(), [](const FrameNote& a, const FrameNote& b) { return a.ms > b.ms; });
        slow.resize(std::min<std::size_t>(slow.size(), 10));
        std::printf("  the slowest frames (all, update, drawing + present, changed pixels):");
        for (const FrameNote& n : slow)
            std::printf("\n    %6.2f %6.2f %6.2f ms  %8ld  %s", n.ms, n.updateMs, n.ms - n.updateMs, n.changedPixels,
                        n.what.c_str());
        std::printf("\n");
    }
    return 0;
}
