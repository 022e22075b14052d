#pragma once
// The autoplay bot: plays progress levels on a headless game the way a person would — swipes
// the board words on the wheel, now and then an extra word, a miss, a repeat or a shuffle — and
// goes on through the results screen's buttons and any popup that opens on the way (claiming
// what it offers). Every step goes in through the game's input. Borrows the session.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <random>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessInput.h"
#include "app/HeadlessSession.h"

namespace lexiloop {

class Bot {
public:
    // How long one step of a level may take in game time before the bot calls the game stuck.
    static constexpr double STEP_TIMEOUT_SECONDS = 30.0;

    struct Tally {
        int levels = 0;
        int words = 0;  // every word handed to the game, misses and repeats included
        int extraWords = 0;
        int misses = 0;
        int repeats = 0;
        int shuffles = 0;
    };

    Bot(HeadlessSession& session, std::uint32_t seed) : session_(session), input_(session), random_(seed) {}

    // Plays the current level (from the home screen if the game is there) through its results
    // to the next level's start; false with a reason when the game got stuck on the way.
    bool PlayLevel(std::string& error);
    const Tally& tally() const { return tally_; }

    // `lexiloop --headless --bot N`: prints a line per 100 levels and a JSON summary at the end.
    // 0 when every level was played, 1 when the game got stuck, 3 for an unusable profile.
    static int Main(const CommandLineOptions& options, std::ostream& out, std::ostream& err);

private:
    bool Spell(const std::string& word, std::string& error);
    bool PlayFromIntro(std::string& error);
    bool LeaveResults(int levelNo, std::string& error);
    // Frames until `done`; meanwhile answers any popup on top, else tries `act` (true when it
    // pressed something). False after STEP_TIMEOUT_SECONDS of game time, with what was in the way.
    bool RunUntil(const std::function<bool()>& done, const std::function<bool()>& act, std::string& error);
    // The popup on top's button for a player who takes every reward, else the back key.
    bool AnswerPopup();
    // Taps a field; a refusal (not shown yet, covered) is kept for a later timeout message.
    bool Press(const std::string& field);
    bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random_) < percent; }

    HeadlessSession& session_;
    HeadlessInput input_;
    std::mt19937 random_;
    Tally tally_;
    std::string lastRefusal_;
};

}  // namespace lexiloop
