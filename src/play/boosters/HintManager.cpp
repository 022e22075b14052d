/*
 * Picks tiles for hints, flies a trail to each one and uncovers it on landing, and runs the timed
 * reminder that wiggles a booster button. ShowHint() lists its tile as pending before the flight,
 * which keeps later picks off it until Init() empties the list. The flight's callbacks run later,
 * when nodes may have gone back to the pool, so they compare generations before touching a trail
 * or tile. The reminder is one looping routine, restarted by ResetReminderCheck().
 */
#include "play/boosters/HintManager.h"

#include <algorithm>
#include <cmath>

#include "core/data/DataManager.h"
#include "core/flow/GameConfig.h"
#include "core/flow/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleEmitter.h"
#include "play/GameSceneController.h"
#include "play/board/BoardController.h"
#include "play/board/BoardItem.h"
#include "play/boosters/BoosterButton.h"
#include "play/boosters/ParticleView.h"
#include "services/utils/Utils.h"
#include "shell/audio/AudioManager.h"
#include "shell/tutorials/TutorialManager.h"

namespace lexiloop {

HintManager* HintManager::Instance = nullptr;

namespace {

BoardController* Board() {
    return GameSceneController::Instance ? GameSceneController::Instance->boardController : nullptr;
}

bool IsPending(const std::vector<BoardItem*>& pending, const BoardItem* item) {
    return std::find(pending.begin(), pending.end(), item) != pending.end();
}

void BuildTrail(Node& node) {
    auto* emitter = node.AddComponent<ParticleEmitter>();
    // At 220 particles a second living 0.35 s each, about 77 are alive at a time.
    emitter->rate = 220;
    emitter->lifetime = 0.35f;
    emitter->speedMin = 0.1f;
    emitter->speedMax = 0.5f;
    emitter->sizeStart = 0.2f;
    emitter->sizeEnd = 0.0f;
    emitter->colors = {Color::FromBytes(0xFF, 0xF3, 0xA6), Color::FromBytes(0xFF, 0xD1, 0x3B),
                       Color::FromBytes(0xFF, 0xFF, 0xFF)};
    // Above the board's tiles and the dart layer, below the popups.
    emitter->sortingOrder = 6000;
    node.AddComponent<ParticleView>();
}

}  // namespace

HintManager::HintManager() : trailParticle{"HintTrail", BuildTrail} {}

// The entries are borrowed tile pointers, and Land() does not remove them. A pointer left in the
// list would bar that tile from hints if the pool hands it out again.
void HintManager::Init() { hintAnimationPendingItems.clear(); }

void HintManager::StartReminderCheck() {
    // Calling this again while the check runs changes nothing, so the interval in progress is not
    // cut short.
    if (reminderRunning_) return;
    reminderRunning_ = true;
    ++reminderGeneration_;
    StartRoutine();
}

void HintManager::ResetReminderCheck() {
    // A booster press calls this at any time, and it must not start a check that was never started
    // or has been stopped.
    if (!reminderRunning_) return;
    ++reminderGeneration_;
    StopRoutine();
    StartRoutine();
}

void HintManager::StopReminderCheck() {
    reminderRunning_ = false;
    ++reminderGeneration_;
    StopRoutine();
}

// The loop has no end of its own and runs until StopRoutine() or its owner ends it. If the engine
// or the owner is not set yet, nothing starts, but a later reset tries again because
// reminderRunning_ stays true.
void HintManager::StartRoutine() {
    if (!engine || !routineOwner) return;
    routine_ = engine->routines().Start(routineOwner, [this]() -> Routine {
        for (;;) {
            co_await WaitSeconds(GameConfig::HINT_REMINDER_INTERVAL_SECONDS);
            const auto candidates = GetReminderCandidates();
            if (!candidates.empty()) ShowReminder(candidates.front().type);
        }
    });
}

void HintManager::StopRoutine() {
    if (engine && routine_) engine->routines().Stop(routine_);
    routine_ = 0;
}

std::vector<ReminderTuple> HintManager::GetReminderCandidates() const {
    std::vector<ReminderTuple> list;
    const TutorialManager* tutorials = TutorialManager::Instance;
    DataManager* data = DataManager::Instance;
    if (!tutorials || !data) return list;
    struct Row {
        InventoryType type;
        TutorialType tutorial;
        int owned, none;
    };
    // Any booster owned outranks any that is not. With one hint owned and no others, the scores
    // are 1000 for the hint, 30 for the multiple hint and 20 for the dart, so the hint button
    // wiggles.
    static constexpr Row rows[] = {
        {InventoryType::Hint, TutorialType::Hint, 1000, 10},
        {InventoryType::Dart, TutorialType::Dart, 2000, 20},
        {InventoryType::MultipleHint, TutorialType::MultipleHint, 3000, 30},
    };
    for (const Row& row : rows) {
        // A booster whose tutorial is not complete is left out, so the list can be empty and the
        // reminder then skips its turn.
        if (!tutorials->IsTutorialComplete(row.tutorial)) continue;
        list.push_back({row.type, data->GetInventoryValue(row.type) > 0 ? row.owned : row.none});
    }
    std::sort(list.begin(), list.end(), [](const ReminderTuple& a, const ReminderTuple& b) { return a.score > b.score; });
    return list;
}

void HintManager::ShowReminder(InventoryType type) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(AudioManager::hintReminder);
    const GameSceneController* scene = GameSceneController::Instance;
    if (!scene) return;
    Node* button = nullptr;
    switch (type) {
        case InventoryType::Hint: button = scene->HintButton; break;
        case InventoryType::MultipleHint: button = scene->MultipleHintButton; break;
        case InventoryType::Dart: button = scene->DartButton; break;
        default: return;
    }
    if (auto* booster = button ? button->GetComponent<BoosterButton>() : nullptr) booster->AnimateReminder();
}

// A tile with a trail on its way still reads as Hidden, so the pending list has to be checked too.
// Otherwise a press could pay for a tile that already has its hint coming.
bool HintManager::IsHintAvailable() const {
    if (!GameStateManager::Instance || GameStateManager::Instance->GetState() != GameState::Playing) return false;
    const BoardController* board = Board();
    if (!board) return false;
    for (BoardItem* item : board->GetBoardItems())
        if (item->GetState() == LetterState::Hidden && !IsPending(hintAnimationPendingItems, item)) return true;
    return false;
}

void HintManager::ShowHint(const Node& tweenStartPosition) {
    BoardController* board = Board();
    if (!board) return;
    std::vector<BoardItem*> candidates;
    for (BoardItem* item : board->GetBoardItems())
        if (item->GetState() == LetterState::Hidden && !IsPending(hintAnimationPendingItems, item))
            candidates.push_back(item);
    if (candidates.empty()) return;
    candidates = Utils::Shuffle(candidates);
    // Least uncovered words first, then cells on fewer words; the shuffle settles the rest.
    const auto key = [](const BoardItem* item) {
        const LetterModel& cell = *item->GetLetterModel();
        // Pairs compare by their first part, then their second: {0, 2} comes before {0.5, 1}, and
        // {0, 1} before {0, 2}.
        return std::pair{cell.GetMaxFoundRatio(), cell.words.size()};
    };
    // Of equal tiles min_element returns the first, which the shuffle has made a random one.
    BoardItem* tile = *std::min_element(candidates.begin(), candidates.end(),
                                        [&](const BoardItem* a, const BoardItem* b) { return key(a) < key(b); });
    // Listed before the flight starts, so the next pass of ShowMultipleHint() picks another tile.
    hintAnimationPendingItems.push_back(tile);
    const std::uint32_t tileUse = tile->node().generation();
    if (!engine) {
        Land(tile, tileUse);
        return;
    }
    const Vector3 from = tweenStartPosition.position();
    const Vector3 to = tile->node().position();
    Node* trail = engine->pool().Get(trailParticle, from, &engine->scene().root());
    auto* emitter = trail->GetComponent<ParticleEmitter>();
    emitter->Play();
    // Dividing the distance by the speed, together with the linear ease, makes near and far trails
    // fly equally fast. Depth is left out of the distance.
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    const std::uint32_t trailUse = trail->generation();
    Weak<Node> weakTrail(trail);
    engine->tweens()
        .Move(trail, to, distance / TRAIL_SPEED)
        ->SetEase(Ease::Linear)
        ->OnComplete([this, weakTrail, trailUse, tile, tileUse] {
            // The trail may have been destroyed or reused since take-off, and stopping it then
            // would hit another use of the node.
            if (Node* t = weakTrail.Get(); t && t->generation() == trailUse) {
                t->GetComponent<ParticleEmitter>()->Stop();
                // The node goes back to the pool only after a pause, which gives particles already
                // in the air time to fade. The generation is compared again because the node may
                // change hands during that pause.
                engine->tweens().DelayedCall(
                    TRAIL_LINGER_SECONDS,
                    [this, weakTrail, trailUse] {
                        if (Node* n = weakTrail.Get(); n && n->generation() == trailUse) engine->pool().Return(n);
                    },
                    TimeMode::Real);
            }
            // Stands outside the trail check, so a hint already paid for still lands when its
            // trail is gone.
            Land(tile, tileUse);
        });
}

void HintManager::Land(BoardItem* tile, std::uint32_t tileUse) {
    // A level left during the flight has given the tile back to the pool, maybe to the next level.
    if (tile->node().generation() != tileUse || tile->node().isDestroyed()) return;
    tile->AnimateHint();
    // UseHints() saved while the trail was still flying, so the letter uncovered here needs a save
    // of its own.
    if (DataManager::Instance) DataManager::Instance->Save();
}

// Each ShowHint() makes one more tile pending, so availability is asked anew on every pass. With
// two free tiles left, at most two trails start and the remaining passes do nothing.
void HintManager::ShowMultipleHint(const Node& tweenStartPosition) {
    for (int i = 0; i < GameConfig::MULTIPLEHINT_AMOUNT; ++i)
        if (IsHintAvailable()) ShowHint(tweenStartPosition);
}

}  // namespace lexiloop
