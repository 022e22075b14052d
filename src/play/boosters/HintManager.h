#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/NodeTemplate.h"
#include "platform/engine/RoutineRunner.h"
#include "play/boosters/ReminderTuple.h"

namespace lexiloop {

class BoardItem;
class Engine;
class Node;

// Gives hints and reminds an idle player of the boosters. Chooses the tile a hint uncovers (the
// least uncovered words first, single-word cells before crossings, ties at random), flies a trail
// particle there from the pressed button and turns the tile into a hint tile when it lands. The
// idle reminder is a routine restarted by every player action. The engine and the routine's owner
// node are lent by the play screen; without them hints land at once and no reminder runs.
class HintManager {
public:
    static HintManager* Instance;

    static constexpr float TRAIL_SPEED = 20.0f;  // scene units per second
    static constexpr float TRAIL_LINGER_SECONDS = 2.0f;

    HintManager();
    HintManager(const HintManager&) = delete;
    HintManager& operator=(const HintManager&) = delete;

    void Init();
    void StartReminderCheck();
    void ResetReminderCheck();
    void StopReminderCheck();
    bool IsHintAvailable() const;
    // The flight starts at the scene position of `tweenStartPosition` (the pressed button).
    void ShowHint(const Node& tweenStartPosition);
    void ShowMultipleHint(const Node& tweenStartPosition);
    void ShowReminder(InventoryType type);
    // The boosters the reminder may show now, best first.
    std::vector<ReminderTuple> GetReminderCandidates() const;

    bool IsReminderCheckRunning() const { return reminderRunning_; }
    // Changes whenever the idle wait starts over.
    std::uint64_t GetReminderGeneration() const { return reminderGeneration_; }

    NodeTemplate trailParticle;
    std::vector<BoardItem*> hintAnimationPendingItems;

    // Lent by the play screen for its lifetime.
    Engine* engine = nullptr;
    Node* routineOwner = nullptr;

private:
    void StartRoutine();
    void StopRoutine();
    void Land(BoardItem* tile, std::uint32_t tileUse);

    bool reminderRunning_ = false;
    std::uint64_t reminderGeneration_ = 0;
    RoutineRunner::Id routine_ = 0;
};

}  // namespace lexiloop
