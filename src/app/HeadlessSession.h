#pragma once
// One headless game on one player profile, on a clock that moves only with the frames it runs:
// builds the Game over the profile, brings it up, steps frames, and restarts it as an app restart
// would (a new Game on the same profile, the wall clock carried over). Owns the running Game.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/time/DateTime.h"

namespace lexiloop {

class HeadlessSession {
public:
    struct Options {
        std::optional<std::filesystem::path> dataDir;
        std::optional<std::filesystem::path> assetsDir;
        std::optional<DateTime> clock;  // local start time; else the system's now
        bool offline = false;
        std::string cloud;  // a lexiloop-cloud server; empty: the local providers
        std::string cloudCa;
        // Drawn off screen at this size (for screenshots); without, nothing is drawn.
        std::optional<std::pair<int, int>> screenSize;
        // With a size: false lays out and takes taps at that size but draws only screenshots.
        bool drawEachFrame = true;
        // With a size: backgrounds painted at it when larger than the committed pictures, as in a window.
        bool paintBackgrounds = false;
        // On the painter's own thread, as a window paints them, or in the frame that asks for them.
        BackgroundPainter::Mode painting = BackgroundPainter::Mode::OwnThread;
    };

    static Options OptionsFrom(const CommandLineOptions& options) {
        return {options.dataDir, options.assetsDir, options.clock, options.offline, options.cloud, options.cloudCa,
                std::nullopt, true, false};
    }

    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    // How long the start-up may take before it counts as stuck.
    static constexpr double START_TIMEOUT_SECONDS = 30.0;

    // Null with a one-line reason when the profile cannot be opened.
    static std::unique_ptr<HeadlessSession> Open(const Options& options, std::string& error);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    Game& game() { return *game_; }
    FakeClock& clock() { return *game_->platform().fakeClock; }
    bool started() const { return started_; }
    // Frames run by this Game so far.
    std::int64_t frames() const { return frames_; }

    // Runs frames until the game's start-up sequence is done (level 1 or the home screen);
    // false with a reason when it never finishes.
    bool Start(std::string& error);
    // Tears the Game down and builds and starts a new one on the same profile.
    bool Restart(std::string& error);
    // As Restart, but without starting the new Game.
    bool Rebuild(std::string& error);

    // Called after every frame (a watcher outside the game, such as a test's report).
    std::function<void()> afterFrame;

    // The window made `width` x `height`, as a player drags its edge: the picture takes the size
    // at once, the game follows it in the next frame (run here, as a window runs one), and a
    // restart keeps it. False with a reason for a session that draws nothing or a size refused.
    bool Resize(int width, int height, std::string& error);
    // One frame: the clock, then the engine (which runs the main-thread work).
    void Frame();
    // Frames for `seconds` of game and clock time (a remainder below one frame carries over).
    void Advance(double seconds);
    // Frames until `ready` holds; false when it still does not after `seconds`.
    bool RunUntil(const std::function<bool()>& ready, double seconds);

    // The player data as it was loaded by the last start, in its stored form.
    const std::optional<std::string>& loadedDocument() const { return loadedDocument_; }
    // The player's saved document as the cloud database holds it; nullopt when none is stored.
    std::optional<std::string> SavedDocument();
    // Stores `json` as the player's saved document; false with a reason when it was refused.
    bool StoreDocument(const std::string& json, std::string& error);

private:
    explicit HeadlessSession(Options options) : options_(std::move(options)) {}
    bool Build(std::string& error);

    Options options_;
    std::optional<DateTime> utcNow_;  // carried from one Game to the next
    std::unique_ptr<Game> game_;
    bool started_ = false;
    std::optional<std::string> loadedDocument_;
    double carry_ = 0;
    std::int64_t frames_ = 0;
};

}  // namespace lexiloop
