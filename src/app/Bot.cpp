#include "app/Bot.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <ostream>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "shell/popups/Popup.h"
#include "shell/popups/WelcomeGiftPopup.h"

namespace lexiloop {

void Bot::Spell(const std::string& word) {
    ++tally_.words;
    // The word as the letter wheel hands it over on release.
    session_.game().gameSceneController->OnWordSelected(word);
    session_.Advance(WORD_PAUSE_SECONDS);
}

bool Bot::ClearPopups(std::string& error) {
    Game& game = session_.game();
    PopupManager& popups = *game.popupManager;
    const auto cleared = [&] {
        Popup* active = popups.GetActivePopup();
        if (!active) return true;
        if (active == popups.welcomeGiftPopup) {
            popups.welcomeGiftPopup->OnClaimButtonClick();
        } else if (active->CanClose()) {
            popups.AnimateHidePopup(*active, [] {});
        }
        return false;
    };
    if (session_.RunUntil(cleared, STEP_TIMEOUT_SECONDS)) return true;
    error = "stuck on the popup " + popups.GetActivePopup()->node().name();
    return false;
}

bool Bot::PlayFromIntro(std::string& error) {
    Game& game = session_.game();
    GameStateManager& flow = *game.gameStateManager;
    Button* play = game.introSceneController->PlayButton;
    // The home screen's buttons take taps once its appearance has unlocked them.
    const auto left = [&] {
        if (flow.GetState() == GameState::Intro && play && play->IsInteractable()) play->Click();
        return flow.GetState() != GameState::Intro;
    };
    if (!session_.RunUntil(left, STEP_TIMEOUT_SECONDS) || !ClearPopups(error) ||
        !session_.RunUntil([&] { return flow.GetState() == GameState::Playing; }, STEP_TIMEOUT_SECONDS)) {
        if (error.empty()) error = "the home screen's play button did not start a level";
        return false;
    }
    return true;
}

bool Bot::PlayLevel(std::string& error) {
    Game& game = session_.game();
    GameStateManager& flow = *game.gameStateManager;
    if (!ClearPopups(error)) return false;
    if (flow.GetState() == GameState::Intro && !PlayFromIntro(error)) return false;
    if (flow.GetState() != GameState::Playing) {
        error = "the level is not being played";
        return false;
    }
    const std::shared_ptr<LevelModel> level = flow.GetLevelModel();
    const int levelNo = level->levelNo;
    for (const auto& word : level->words) {
        if (word->found) continue;
        if (Chance(10)) {
            for (const auto& other : level->otherWords) {
                if (other->found) continue;
                ++tally_.extraWords;
                Spell(other->word);
                break;
            }
        }
        if (Chance(8)) {
            // Letters of the word in another order: usually no word at all.
            std::string miss(word->word.rbegin(), word->word.rend());
            ++tally_.misses;
            Spell(miss);
        }
        if (Chance(5)) {
            for (const auto& found : level->words) {
                if (!found->found) continue;
                ++tally_.repeats;
                Spell(found->word);
                break;
            }
        }
        Spell(word->word);
    }
    if (!session_.RunUntil([&] { return flow.GetState() == GameState::Results; }, STEP_TIMEOUT_SECONDS)) {
        error = "level " + std::to_string(levelNo) + " did not reach its results";
        return false;
    }
    ++tally_.levels;
    if (!ClearPopups(error)) return false;
    // The results screen's next button starts the player's next progress level.
    flow.StartLevel(GameMode::Progress, game.dataManager->GetInventoryValue(InventoryType::Level));
    if (!session_.RunUntil([&] { return flow.GetState() == GameState::Playing || game.popupManager->IsAnyPopupVisible(); },
                           STEP_TIMEOUT_SECONDS) ||
        !ClearPopups(error) ||
        !session_.RunUntil([&] { return flow.GetState() == GameState::Playing; }, STEP_TIMEOUT_SECONDS)) {
        if (error.empty()) error = "the level after " + std::to_string(levelNo) + " did not start";
        return false;
    }
    return true;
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
            if (bot.tally().levels % 100 == 0) {
                char line[160];
                std::snprintf(line, sizeof line, "lexiloop: bot %d/%d levels, %d words, %.1f levels/s\n",
                              bot.tally().levels, *options.bot, bot.tally().words, bot.tally().levels / seconds());
                out << line << std::flush;
            }
        }
    }
    const double elapsed = seconds();
    Log::SetStderrEnabled(true);
    if (code != 0) err << "lexiloop: bot stopped: " << error << '\n';

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto document = session->started() ? session->SavedDocument() : std::nullopt;
    nlohmann::ordered_json summary{
        {"levels", bot.tally().levels},
        {"words", bot.tally().words},
        {"extraWords", bot.tally().extraWords},
        {"misses", bot.tally().misses},
        {"repeats", bot.tally().repeats},
        {"saves", session->started() ? session->game().dataManager->saveCount : 0},
        {"seconds", elapsed},
        {"levelsPerSecond", elapsed > 0 ? bot.tally().levels / elapsed : 0.0},
        {"documentBytes", document ? document->size() : 0},
        {"peakMemoryMB", static_cast<double>(usage.ru_maxrss) / 1024.0},
    };
    out << summary.dump() << '\n';
    session.reset();
    Log::CloseFile();
    return code;
}

}  // namespace lexiloop
