// Saving and loading the player's game as the game does it: a representative mid-game record
// (Level about 3,000, every play-data record holding a 40-cell level, 40 quests, two offers)
// written to the profile database on disk, with the profile's log open and the reminders
// scheduled as a running game has them, and read back plus cloned. BM_FoundWord is what a board
// word found mid-level costs: the save, and the reminders brought up to date for the words
// still missing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "core/data/DataModelDocument.h"
#include "core/flow/GameStateManager.h"
#include "core/level/LevelFactory.h"
#include "core/level/LevelModel.h"
#include "services/notifications/NotificationManager.h"
#include "services/notifications/ProgressHelpNotification.h"
#include "platform/Log.h"

using namespace lexiloop;

namespace {

// Calls until a pass reports no work, so work that is queued by other work runs too. It would not
// return if a piece of work kept queuing itself again.
void Pump(Game& game) {
    while (game.RunMainThreadWork() > 0) {
    }
}

// Both lists are cleared first, so a record ends up with the same 40 letters and six words
// whatever it held before.
void FillPlayData(PlayData& data, int levelNo) {
    data.levelId = 100000 + levelNo;
    data.levelNo = levelNo;
    data.wisdom = 4;
    data.letters.clear();
    for (int i = 0; i < 40; ++i) {
        const auto state = static_cast<LetterState>(i % 3);
        // Lays the letters out in rows of eight, going down from row 0 to row -4. For i = 13 the
        // cell is {5, -1}, the letter is N (13 after A) and the state is 13 % 3 = 1.
        data.letters.push_back(std::make_shared<LetterModel>(GridPosition{i % 8, -(i / 8)}, u'A' + i % 26, state));
    }
    data.otherWords.clear();
    for (const char* word : {"tone", "note", "onset", "stone", "notes", "tones"}) {
        // The flag is true for "note" and "notes" and false for the other four, so both values get
        // written.
        data.otherWords.push_back(std::make_shared<OtherWordModel>(word, word[0] == 'n'));
    }
}

// Writes through the pointers the model already holds, so its play data, events, offers and quests
// must exist beforehand; a default-constructed DataModel is enough. Fixed values keep the document
// comparable between runs.
void FillMidGame(DataModel& m) {
    m.SetInventoryValue(InventoryType::Level, 3012);
    m.SetInventoryValue(InventoryType::Coin, 48215);
    m.SetInventoryValue(InventoryType::Wisdom, 41230);
    m.SetInventoryValue(InventoryType::Hint, 14);
    m.SetInventoryValue(InventoryType::MultipleHint, 3);
    m.SetInventoryValue(InventoryType::Dart, 7);
    m.SetInventoryValue(InventoryType::Candy, 120);
    m.SetInventoryValue(InventoryType::Flower, 6);
    m.SetInventoryValue(InventoryType::Gem, 33);
    FillPlayData(*m.progressPlayData, 3012);
    FillPlayData(*m.repeatPlayData, 1400);
    FillPlayData(*m.dailyPlayData, 21);
    *m.tutorialData = TutorialData{true, true, true, true};
    *m.dailyPuzzleData = DailyPuzzleData{21, true, false, 1766412000};
    m.lastDailyGiftClaimTime = 1766390000;
    m.welcomeGiftClaimed = true;
    m.totalPayment = 3;
    m.specialOfferData->offerDataItems = {{"special_offer_starter", 1766000000, 1, 4}, {"special_offer_mega", 1766300000, 0, 2}};
    *m.weeklyEventData = WeeklyEventData{WeeklyEventType::WordFind, 1766200000, false};
    m.hintUseEventData->claimedRewardIndex = 3;
    m.wordFindEventData->claimedRewardIndex = 1;
    m.questsData->quests.clear();
    for (int i = 0; i < 40; ++i) {
        // Cycles through 13 types and 4 states: the last quest, i = 39, gets id 40, type 0, the
        // value 273 and state 3.
        m.questsData->quests.push_back(
            QuestData{i + 1, static_cast<QuestType>(i % 13), i * 7, static_cast<QuestState>(i % 4)});
    }
}

// One game over a profile database in a fresh folder, signed in, with the record loaded.
struct Fixture {
    std::filesystem::path folder;
    // Has to be destroyed before the folder is deleted, because it owns the services and with them
    // the open database.
    std::unique_ptr<Game> game;

    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexiloop-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        Log::SetStderrEnabled(false);
        PlatformServices services = PlatformServices::ForTests();
        std::string error;
        services.database = Database::Open(folder / "lexiloop.db", error);
        if (!services.database) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        game = std::make_unique<Game>(std::move(services));
        Log::OpenFile(folder / "lexiloop.log");
        game->notificationManager->Init();
        game->firebaseAuthManager->Init();
        game->firebaseAuthManager->InitialSignIn();
        Pump(*game);
        game->firebaseDatabaseManager->Init();
        game->dataManager->Init();
        Pump(*game);
        FillMidGame(*game->dataManager->dataModel);
        // What the game reads its level from, as a loaded game has it.
        game->dataManager->preSubmitDataModel->SetInventoryValue(InventoryType::Level, 3012);
        game->dataManager->Save();
        // The start-up's reminders: the level's words to try.
        ProgressHelpNotification::UpdateProgressHelpNotification(nullptr);
    }
    ~Fixture() {
        game.reset();
        Log::CloseFile();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_Save(benchmark::State& state) {
    Fixture fixture;
    DataManager& data = *fixture.game->dataManager;
    int coins = 48215;
    for (auto _ : state) {
        // Changes the record before each save, starting with 48216 coins, so no pass writes the
        // same content as the one before.
        data.dataModel->SetInventoryValue(InventoryType::Coin, ++coins);
        if (!data.Save()) state.SkipWithError("save failed");
    }
    // Measured after the loop, so this extra serialisation does not count towards the save time.
    state.counters["document_bytes"] = static_cast<double>(DataModelDocument::Write(*data.dataModel).size());
}

void BM_FoundWord(benchmark::State& state) {
    Fixture fixture;
    Game& game = *fixture.game;
    DataManager& data = *game.dataManager;
    const int levelNo = data.GetInventoryValue(InventoryType::Level);
    const auto levelData = game.gameStateManager->LoadLevelData(GameMode::Progress, levelNo);
    if (!levelData) {
        state.SkipWithError("no level asset");
        return;
    }
    std::shared_ptr<LevelModel> level = LevelFactory().Create(*levelData, nullptr);
    std::size_t next = 0;
    for (auto _ : state) {
        // The next word found, in the level's order; a finished level starts over.
        if (next == level->words.size()) {
            for (auto& word : level->words) word->found = false;
            next = 0;
        }
        level->words[next++]->found = true;
        // The found word's letters in the saved play data.
        data.dataModel->progressPlayData->wisdom += 1;
        if (!data.Save()) state.SkipWithError("save failed");
        ProgressHelpNotification::UpdateProgressHelpNotification(level.get());
    }
    state.counters["pending_reminders"] = static_cast<double>(game.notificationService->Pending().size());
}

// The same save waiting for the disk on every commit (synchronous=FULL), which would also
// survive a power cut: shows what the profile's normal sync saves.
void BM_Save_FullSync(benchmark::State& state) {
    Fixture fixture;
    // In SQLite this setting belongs to the connection, so the fixtures of the other benchmarks,
    // which open their own, keep their normal sync.
    fixture.game->platform().database->Execute("PRAGMA synchronous=FULL");
    DataManager& data = *fixture.game->dataManager;
    int coins = 48215;
    for (auto _ : state) {
        data.dataModel->SetInventoryValue(InventoryType::Coin, ++coins);
        if (!data.Save()) state.SkipWithError("save failed");
    }
}

// Serialisation alone, with no game or database behind it; set against BM_Save it shows how much
// of a save goes to the rest.
void BM_WriteDocument(benchmark::State& state) {
    DataModel model;
    FillMidGame(model);
    for (auto _ : state) benchmark::DoNotOptimize(DataModelDocument::Write(model));
}

void BM_LoadAndClone(benchmark::State& state) {
    Fixture fixture;
    Game& game = *fixture.game;
    DataManager& data = *game.dataManager;
    for (auto _ : state) {
        bool done = false;
        // The result arrives through the callback, which has run by the time Pump returns, so the
        // timing covers both calls. The callback refers to a local of this pass and must not run
        // later than that.
        data.Load([&] { done = true; });
        Pump(game);
        if (!done) state.SkipWithError("load delivered nothing");
    }
    state.counters["document_bytes"] = static_cast<double>(DataModelDocument::Write(*data.dataModel).size());
}

}  // namespace

BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FoundWord)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Save_FullSync)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadAndClone)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    {
        // Printed before the arguments are read, so the size appears even when a filter selects no
        // benchmark.
        DataModel model;
        FillMidGame(model);
        std::printf("Mid-game document: %zu bytes\n", DataModelDocument::Write(model).size());
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
