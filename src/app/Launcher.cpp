#include "app/Launcher.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "app/CommandLine.h"
#include "app/Bot.h"
#include "app/Game.h"
#include "app/ScenarioDriver.h"
#include "app/Screenshot.h"
#include "platform/FrameLog.h"
#include "platform/Log.h"
#include "platform/MemoryRelease.h"
#include "platform/QuitService.h"
#include "platform/audio/SdlAudio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameLoop.h"
#include "core/flow/GameLoader.h"
#include "shell/background/BackgroundController.h"
#include "shell/popups/Popup.h"
#include "shell/popups/PopupManager.h"
#include "platform/render/GameWindow.h"
#include "platform/render/WindowGeometry.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SdlClipboard.h"
#include "platform/share/DesktopShareSheet.h"
#include "platform/render/SdlUrlOpener.h"
#include "platform/notifications/LibnotifyNotifier.h"
#include "platform/notifications/NotificationService.h"
#include "platform/time/SystemClock.h"

namespace lexiloop {

namespace {

using SteadyClock = std::chrono::steady_clock;

bool StartUpDone(Game& game) {
    std::vector<GameLoader*> loaders;
    game.engine->scene().root().GetComponentsInChildren(loaders, true);
    return !loaders.empty() && loaders.front()->isDone;
}

// The start-up has ended on the home screen (or, for a new player, in level 1), which now takes taps.
bool Ready(Game& game) {
    return StartUpDone(game) && ((IntroSceneController::Instance && IntroSceneController::Instance->isShown) ||
                                 game.gameStateManager->GetState() == GameState::Playing);
}

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// A frame as the frame log has it: milliseconds, drawn (0/1), the game's state, the level on
// the play screen (0 elsewhere), 1 while the background slides into a new level set, and the
// popup on top ("-" for none).
std::string FrameLine(Game& game, double ms, bool drawn) {
    char head[96];
    const GameStateManager& flow = *game.gameStateManager;
    const auto& level = flow.GetLevelModel();
    const BackgroundController* background = game.backgroundController.get();
    std::snprintf(head, sizeof head, "%.3f %d %d %d %d ", ms, drawn ? 1 : 0, static_cast<int>(flow.GetState()),
                  level ? level->levelNo : 0, background && background->IsLevelSetChangeRunning() ? 1 : 0);
    const Popup* popup = game.popupManager ? game.popupManager->GetActivePopup() : nullptr;
    return head + (popup ? popup->node().name() : std::string("-"));
}

WindowPlacement PlacementFor(const CommandLineOptions& o, const std::filesystem::path& geometryFile) {
    WindowPlacement p = WindowGeometry::Load(geometryFile).value_or(WindowPlacement());
    if (o.windowGiven) {
        p.width = o.windowWidth;
        p.height = o.windowHeight;
        p.fullscreen = false;
    }
    return p;
}

}  // namespace

int Launcher::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    const auto launched = SteadyClock::now();
    KeepLargeBlocksApart();
    const CommandLine cli = CommandLine::Parse(argc, argv);
    err << cli.warnings;
    if (cli.exit) {
        out << cli.out;
        err << cli.err;
        return cli.exitCode;
    }
    const CommandLineOptions& o = cli.options;
    if (o.script) return ScenarioDriver::Main(o, std::cin, out, err);
    if (o.bot) return Bot::Main(o, out, err);

    // A window or a picture with no font would show a game without a word on it: refused before
    // anything is opened, saying what to install.
    std::optional<FontLibrary> fonts;
    if (o.screenshot || !o.headless) {
        fonts.emplace();
        if (fonts->PathFor(FontStyle::Regular).empty() && fonts->PathFor(FontStyle::Bold).empty()) {
            err << "lexiloop: no font to draw the game's text with was found; install the fonts-comfortaa or "
                   "fonts-dejavu-core package, or set LEXILOOP_FONT to a font file\n";
            return 3;
        }
    }

    std::string error;
    bool inUse = false;
    auto profile = Profile::Open(ProfilePaths::Resolve(o.dataDir), error, &inUse);
    if (!profile && inUse && o.deliverNotifications) {
        // A running game shows its reminders as they fall due; the timer's run has nothing to do.
        out << "lexiloop: the game is running and delivers the reminders itself\n";
        return 0;
    }
    if (!profile) {
        err << "lexiloop: " << error << '\n';
        return 3;
    }
    Log::OpenFile(profile->paths().LogFile());

    auto services = PlatformServices::ForProfile(std::move(profile), std::make_unique<SystemClock>(o.clock),
                                                 o.assetsDir ? *o.assetsDir : AssetLoader::DefaultRoot());
    services.notifier = std::make_unique<LibnotifyNotifier>();
    services.online = !o.offline;
    services.cloudUrl = o.cloud;
    services.cloudCaFile = o.cloudCa;
    if (o.deliverNotifications) {
        // A user timer's run: show what has fallen due and leave; without a desktop
        // notification service the reminders simply wait for the next run.
        NotificationService schedule(*services.database, std::move(services.notifier));
        const int shown = schedule.DeliverDue(services.clock->UtcNow());
        out << "lexiloop: " << shown << " reminder(s) shown, " << schedule.Pending().size() << " pending\n";
        Log::CloseFile();
        return 0;
    }
    // Drawing and sound come before the Game, which loads its pictures and clips through them.
    if (o.screenshot) {
        services.renderer = OffscreenRenderer::Create(o.windowWidth, o.windowHeight, *fonts);
        if (!services.renderer) {
            err << "lexiloop: cannot make an offscreen picture of " << o.windowWidth << "x" << o.windowHeight << '\n';
            Log::CloseFile();
            return 1;
        }
        // Painted as the window of that size would have them, before the picture is taken.
        services.backgroundPainter = std::make_unique<BackgroundPainter>(services.profile->paths().cache / "Backgrounds",
                                                                         BackgroundPainter::Mode::Caller);
    }
    const std::filesystem::path geometryFile = services.profile->paths().config / WindowGeometry::FILE_NAME;
    const WindowPlacement placement = PlacementFor(o, geometryFile);
    if (!o.screenshot && !o.headless) {
        services.renderer = GameWindow::Open("Lexiloop", placement, *GameWindow::ParseChoice(o.renderer), *fonts);
        if (!services.renderer) {
            err << "lexiloop: cannot open the game window (no display?); --headless runs without one\n";
            Log::CloseFile();
            return 1;
        }
        services.audio = SdlAudio::Create();
        services.backgroundPainter = std::make_unique<BackgroundPainter>(services.profile->paths().cache / "Backgrounds");
        services.clipboard = std::make_unique<SdlClipboard>();
        services.shareSheet = std::make_unique<DesktopShareSheet>(DesktopShareSheet::ForDesktop(services.clipboard.get()));
        services.urlOpener = std::make_unique<SdlUrlOpener>();
    }
    Game game(std::move(services), GameStart::LoadingScene);
    FrameLoop::Options loop;
    // The loop asks every frame; the start-up never comes undone, and looking for its loader walks
    // the whole scene, which alone cost an idle screen over 1 % of a core.
    bool startedUp = false;
    loop.unpaced = [&game, &startedUp] { return !(startedUp = startedUp || StartUpDone(game)); };
    std::unique_ptr<FrameLog> frameLog;
    if (o.frameLog) {
        frameLog = std::make_unique<FrameLog>(*o.frameLog);
        if (!frameLog->ok()) {
            err << "lexiloop: cannot write the frame log " << o.frameLog->string() << '\n';
            Log::CloseFile();
            return 1;
        }
        frameLog->Line("# ms drawn state level setChange popup");
        loop.onFrame = [&game, &frameLog](double ms, bool drawn) { frameLog->Line(FrameLine(game, ms, drawn)); };
    }
    int code = 0;
    if (o.screenshot) {
        code = Screenshot::Run(game, *o.screenshot, o.screenshotAfter, out, err);
    } else if (o.headless) {
        // No window and no script: the game runs in real time until it quits or is stopped.
        while (!QuitService::Instance->IsQuitRequested()) {
            game.engine->Advance(Engine::kFixedStep);
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
    } else if (o.quitWhenReady) {
        // The check runs before each frame: ready means the first interactive frame is on screen.
        FrameLoop::Run(*game.engine, *game.platform().renderer, loop, [&] {
            if (!Ready(game)) return !QuitService::Instance->IsQuitRequested();
            const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - launched).count();
            out << "lexiloop: ready " << ms << " ms after main, " << ResidentMegabytes() << " MB resident\n";
            out.flush();
            return false;
        });
    } else {
        FrameLoop::Run(*game.engine, *game.platform().renderer, loop,
                       [] { return !QuitService::Instance->IsQuitRequested(); });
        if (auto now = WindowGeometry::Of(*game.platform().renderer, placement)) WindowGeometry::Save(geometryFile, *now);
    }
    Log::CloseFile();
    return code;
}

}  // namespace lexiloop
