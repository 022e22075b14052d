#include "app/Bot.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "play/boosters/DartManager.h"
#include "play/wheel/LetterSwipeController.h"
#include "shell/tutorials/TutorialManager.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

namespace {

// The button the bot answers each popup with: what a player who takes every reward presses.
constexpr std::pair<const char*, const char*> POPUP_ANSWERS[] = {
    {"WelcomeGiftPopup", "WelcomeGiftPopup.claimButton"},
    {"SavedGameNoticePopup", "SavedGameNoticePopup.okButton"},
    {"SaveFailedPopup", "SaveFailedPopup.okButton"},
    {"NoticePopup", "NoticePopup.okButton"},
    // The stored game: the one button that is always there.
    {"SavedGameBehindPopup", "SavedGameBehindPopup.keepButton"},
    {"ErrorPopup", "ErrorPopup.okButton"},
    {"QuitConfirmationUI", "QuitConfirmationUI.NoButton"},
    {"MarketingIntroPopup", "MarketingIntroPopup.closeButton"},
    {"MarketingOutroPopup", "MarketingOutroPopup.okButton"},
    {"RatePopup", "RatePopup.closeButton"},
};

// Time a popup without a known button gets after a back key press before the next one.
constexpr double BACK_KEY_PAUSE_SECONDS = 0.3;

}  // namespace

// Tests done before anything else, so a state already reached costs no frame. An empty act means
// just wait, though popups are still answered. Since the timeout counts frames, act may return
// true only when its press has run some; otherwise the loop could spin without reaching the limit.
bool Bot::RunUntil(const std::function<bool()>& done, const std::function<bool()>& act, std::string& error) {
    PopupManager& popups = *session_.game().popupManager;
    // The limit is in frames, so a slow machine does not cause a timeout. With frames of 1/60
    // second, 30 seconds would be 1800 frames.
    const auto limit = static_cast<std::int64_t>(STEP_TIMEOUT_SECONDS / HeadlessSession::FRAME_SECONDS);
    const std::int64_t start = session_.frames();
    // Keeps a refusal from an earlier step out of this step's timeout message.
    lastRefusal_.clear();
    while (!done()) {
        if (session_.frames() - start > limit) {
            Popup* active = popups.GetActivePopup();
            error = active ? "stuck on the popup " + active->node().name() : "stuck";
            if (!lastRefusal_.empty()) error += " (" + lastRefusal_ + ")";
            return false;
        }
        // A tap or a key runs its own frames; when nothing could be pressed, time goes on.
        const bool acted = popups.IsAnyPopupVisible() ? AnswerPopup() : act && act();
        if (!acted) session_.Frame();
    }
    return true;
}

// A success leaves the stored refusal alone, and a new refusal replaces it. When several fields
// are tried in turn, only the last reason survives.
bool Bot::Press(const std::string& field) {
    std::string refusal;
    if (input_.TapField(field, refusal)) return true;
    lastRefusal_ = refusal;
    return false;
}

// Needs an active popup, which RunUntil checks for through IsAnyPopupVisible. A refused button
// returns false, so RunUntil lets a frame pass and tries again. The back key path returns true
// because the pause has already run frames.
bool Bot::AnswerPopup() {
    const Popup* active = session_.game().popupManager->GetActivePopup();
    for (const auto& [popup, field] : POPUP_ANSWERS) {
        if (active->node().name() == popup) return Press(field);
    }
    input_.Back();
    session_.Advance(BACK_KEY_PAUSE_SECONDS);
    return true;
}

// Waits for the wheel to be free and then swipes. True means the swipe went through, not that the
// word counted; PlayLevel reads the found flags for that.
bool Bot::Spell(const std::string& word, std::string& error) {
    LetterSwipeController* wheel = input_.Wheel();
    if (!wheel) {
        error = "the game has no letter wheel";
        return false;
    }
    // A booster tutorial keeps the wheel locked until its button is pressed, as a player would.
    const auto unblock = [this] {
        // Dart mode is left first, ahead of the tutorial check, since pressing DartButton for a
        // tutorial may have switched it on.
        if (DartManager::Instance && DartManager::Instance->IsDartModeActive()) return Press("DartCancelButton");
        const auto tutorial = TutorialManager::Instance ? TutorialManager::Instance->ActiveTutorial() : std::nullopt;
        // The swipe tutorial asks for no button, so nothing is pressed and RunUntil just waits for
        // the wheel.
        if (!tutorial || *tutorial == TutorialType::Swipe) return false;
        if (*tutorial == TutorialType::Hint) return Press("HintButton");
        if (*tutorial == TutorialType::Dart) return Press("DartButton");
        return Press("MultipleHintButton");
    };
    if (!RunUntil([wheel] { return wheel->AcceptsInput() && !wheel->IsSelectionActive(); }, unblock, error)) {
        error = "the wheel took no word: " + error;
        return false;
    }
    // Counted before the swipe, so a word whose swipe fails is in the tally too.
    ++tally_.words;
    std::string selected;
    return input_.Swipe(word, selected, error);
}

// Presses only while the state is still Intro, and keeps waiting after a successful press until
// the level is really being played.
bool Bot::PlayFromIntro(std::string& error) {
    GameStateManager& flow = *session_.game().gameStateManager;
    // The home screen's buttons take taps once its appearance has unlocked them.
    if (!RunUntil([&] { return flow.GetState() == GameState::Playing; },
                  [&] { return flow.GetState() == GameState::Intro && Press("PlayButton"); }, error)) {
        error = "the home screen did not start a level: " + error;
        return false;
    }
    return true;
}

bool Bot::LeaveResults(int levelNo, std::string& error) {
    GameStateManager& flow = *session_.game().gameStateManager;
    // The way on the screen offers: the set's reward first, then the next level or the way home.
    const auto press = [&] {
        // The way home from the results ends here, and the next level is then started from the
        // home screen.
        if (flow.GetState() == GameState::Intro) return Press("PlayButton");
        if (flow.GetState() != GameState::Results) return false;
        // Stops at the first button that takes the tap. The next pass starts again with the
        // reward, so a button that appears late still gets its turn.
        for (const char* field : {"rewardClaimButton", "playButton", "returnButton"}) {
            if (Press(field)) return true;
        }
        return false;
    };
    const auto next = [&] {
        const auto& level = flow.GetLevelModel();
        // Comparing numbers makes sure the finished level is not taken for the next one.
        return flow.GetState() == GameState::Playing && level && level->levelNo != levelNo;
    };
    if (!RunUntil(next, press, error)) {
        error = "the level after " + std::to_string(levelNo) + " did not start: " + error;
        return false;
    }
    return true;
}

bool Bot::PlayLevel(std::string& error) {
    GameStateManager& flow = *session_.game().gameStateManager;
    if (!RunUntil([&] { return flow.GetState() == GameState::Playing || flow.GetState() == GameState::Intro; }, {},
                  error)) {
        error = "the game did not settle on a level or the home screen: " + error;
        return false;
    }
    if (flow.GetState() == GameState::Intro && !PlayFromIntro(error)) return false;
    // A shared pointer of its own keeps this level alive while the loops below walk its words,
    // even if the game moves on.
    const std::shared_ptr<LevelModel> level = flow.GetLevelModel();
    const int levelNo = level->levelNo;
    // A miss or a repeat can be a board word too, and a word can complete others by crossing.
    const auto solved = [&] {
        return std::all_of(level->words.begin(), level->words.end(), [](const auto& w) { return w->found; });
    };
    for (const auto& word : level->words) {
        if (solved()) break;
        if (word->found) continue;
        // Rolled once for each word still open, so about 3 in 100 of them come with a shuffle. It
        // counts only if the button took the tap.
        if (Chance(3)) {
            if (!RunUntil([&] { return input_.Wheel()->AcceptsInput(); }, {}, error)) return false;
            if (Press("ShuffleButton")) ++tally_.shuffles;
        }
        if (Chance(10)) {
            // Spells the first extra word not found yet and stops there; when all are found, the
            // detour does nothing.
            for (const auto& other : level->otherWords) {
                if (other->found) continue;
                ++tally_.extraWords;
                if (!Spell(other->word, error)) return false;
                break;
            }
        }
        // The board is checked again before each further detour, because the word just spelled may
        // have finished the level, and waiting for the wheel could then end in a timeout.
        if (Chance(8) && !solved()) {
            // The word's letters backwards: seldom a word at all.
            ++tally_.misses;
            if (!Spell(std::string(word->word.rbegin(), word->word.rend()), error)) return false;
        }
        if (Chance(5) && !solved()) {
            for (const auto& found : level->words) {
                if (!found->found) continue;
                ++tally_.repeats;
                if (!Spell(found->word, error)) return false;
                break;
            }
        }
        // A detour may have found this word in the meantime, so its flag is read again.
        if (!word->found && !Spell(word->word, error)) return false;
    }
    if (!RunUntil([&] { return flow.GetState() == GameState::Results; }, {}, error)) {
        error = "level " + std::to_string(levelNo) + " did not reach its results: " + error;
        return false;
    }
    // Counted as soon as the results show, so the level stays in the tally even if leaving them
    // fails.
    ++tally_.levels;
    return LeaveResults(levelNo, error);
}

int Bot::Main(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    auto session = HeadlessSession::Open(HeadlessSession::OptionsFrom(options), error);
    if (!session) {
        err << "lexiloop: " << error << '\n';
        return 3;
    }
    Log::OpenFile(ProfilePaths::Resolve(options.dataDir).LogFile());
    // The developer console would outweigh the play; it still goes to the profile's log.
    Log::SetStderrEnabled(false);
    const auto begin = std::chrono::steady_clock::now();
    const auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(); };
    // The fixed seed gives the same sequence of random draws in every run.
    Bot bot(*session, 1);
    int code = 0;
    if (!session->Start(error)) {
        code = 1;
    } else {
        for (int i = 0; i < *options.bot; ++i) {
            if (!bot.PlayLevel(error)) {
                code = 1;
                break;
            }
            // The tally is at least 1 here, so 0 % 100 cannot print a line. A run of 250 levels
            // reports at 100 and 200.
            if (bot.tally().levels % 100 == 0) {
                char line[160];
                std::snprintf(line, sizeof line, "lexiloop: bot %d/%d levels, %d words, %.1f levels/s\n",
                              bot.tally().levels, *options.bot, bot.tally().words, bot.tally().levels / seconds());
                out << line << std::flush;
            }
        }
    }
    // Taken before the saved document is read, so the levels per second cover the start and the
    // play only.
    const double elapsed = seconds();
    Log::SetStderrEnabled(true);
    if (code != 0) err << "lexiloop: bot stopped: " << error << '\n';

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The game and its document are asked for only after a successful start; a failed one still
    // prints a summary, with zeros in their place.
    const auto document = session->started() ? session->SavedDocument() : std::nullopt;
    nlohmann::ordered_json summary{
        {"levels", bot.tally().levels},
        {"words", bot.tally().words},
        {"extraWords", bot.tally().extraWords},
        {"misses", bot.tally().misses},
        {"repeats", bot.tally().repeats},
        {"shuffles", bot.tally().shuffles},
        {"saves", session->started() ? session->game().dataManager->saveCount : 0},
        {"seconds", elapsed},
        {"levelsPerSecond", elapsed > 0 ? bot.tally().levels / elapsed : 0.0},
        {"documentBytes", document ? document->size() : 0},
        {"peakMemoryMB", static_cast<double>(usage.ru_maxrss) / 1024.0},
    };
    out << summary.dump() << '\n';
    // The session closes before the log file, so messages from its shutdown can still be written.
    // The bot borrows the session and must not be used after this.
    session.reset();
    Log::CloseFile();
    return code;
}

}  // namespace lexiloop
