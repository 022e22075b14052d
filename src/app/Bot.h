#pragma once
// The autoplay bot: plays progress levels on a headless game the way a person would — spells
// the board words, now and then an extra word, a miss, a repeat — and goes on through the level's
// end and any popup that opens on the way (claiming what it offers). Borrows the session.
#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessSession.h"

namespace lexiloop {

class Bot {
public:
    // How long one step of a level may take in game time before the bot calls the game stuck.
    static constexpr double STEP_TIMEOUT_SECONDS = 30.0;
    // Game time between two words, as a quick player leaves.
    static constexpr double WORD_PAUSE_SECONDS = 0.05;

    struct Tally {
        int levels = 0;
        int words = 0;  // every word handed to the game, misses and repeats included
        int extraWords = 0;
        int misses = 0;
        int repeats = 0;
    };

    Bot(HeadlessSession& session, std::uint32_t seed) : session_(session), random_(seed) {}

    // Plays the current level from Playing to the next level's Playing; false with a reason
    // when the game got stuck on the way.
    bool PlayLevel(std::string& error);
    const Tally& tally() const { return tally_; }

    // `lexiloop --headless --bot N`: prints a line per 100 levels and a JSON summary at the end.
    // 0 when every level was played, 1 when the game got stuck, 3 for an unusable profile.
    static int Main(const CommandLineOptions& options, std::ostream& out, std::ostream& err);

private:
    void Spell(const std::string& word);
    bool ClearPopups(std::string& error);
    bool PlayFromIntro(std::string& error);
    bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random_) < percent; }

    HeadlessSession& session_;
    std::mt19937 random_;
    Tally tally_;
};

}  // namespace lexiloop
