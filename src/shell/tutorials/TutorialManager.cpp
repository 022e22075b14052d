/*
 * Runs the one-time tutorials as a small state machine with at most one active. CheckStartTutorial
 * picks a tutorial by level, StartTutorial marks it active and calls the hooks that present it,
 * and either CompleteTutorial or StopTutorial ends it. Only completion sets the flag in the player
 * data and saves, and that flag keeps the tutorial from being picked again. isTutorialActive and
 * active_ change together.
 */
#include "shell/tutorials/TutorialManager.h"

#include "core/data/DataManager.h"
#include "core/flow/GameConfig.h"
#include "services/analytics/LogManager.h"

namespace lexiloop {

TutorialManager* TutorialManager::Instance = nullptr;

namespace {

// Points into the given data, so completion can write through the same lookup that the check
// reads. A type outside the enumeration gives null, which both callers test.
bool* Flag(TutorialData& data, TutorialType type) {
    switch (type) {
        case TutorialType::Swipe: return &data.swipe;
        case TutorialType::Hint: return &data.hint;
        case TutorialType::Dart: return &data.dart;
        case TutorialType::MultipleHint: return &data.multipleHint;
    }
    return nullptr;
}

// Logs two events: "TutorialStart" with Hint gives "TutorialStartHint" and
// "Funnel_TutorialStartHint".
void LogEvents(const char* what, TutorialType type) {
    if (!LogManager::Instance) return;
    const std::string name = what + ToString(type);
    LogManager::Instance->Log(name);
    LogManager::Instance->Log("Funnel_" + name);
}

}  // namespace

void TutorialManager::CheckStartTutorial() {
    if (!DataManager::Instance || !DataManager::Instance->IsReady()) return;
    struct Row {
        int level;
        TutorialType type;
    };
    static constexpr Row rows[] = {
        {1, TutorialType::Swipe},
        {GameConfig::HINT_UNLOCK_LEVEL, TutorialType::Hint},
        {GameConfig::DART_UNLOCK_LEVEL, TutorialType::Dart},
        {GameConfig::MULTIPLE_HINT_UNLOCK_LEVEL, TutorialType::MultipleHint},
    };
    const int level = DataManager::Instance->GetInventoryValue(InventoryType::Level);
    // The first row with the player's level and an unset flag ends the search, even when canShow
    // refuses it. If two rows had the same level, the later one would wait until the earlier was
    // completed.
    for (const Row& row : rows) {
        if (level == row.level && !IsTutorialComplete(row.type)) {
            if (!canShow || canShow(row.type)) StartTutorial(row.type);
            return;
        }
    }
}

void TutorialManager::StartTutorial(TutorialType type) {
    if (isTutorialActive) return;
    // Set before the hooks run, so a start requested from inside one is ignored.
    isTutorialActive = true;
    active_ = type;
    // The swipe tutorial needs the wheel, so it stays unlocked.
    if (type != TutorialType::Swipe && lockWheelActions) lockWheelActions();
    if (showOverlay) showOverlay(type);
    if (playSound) playSound("popupOpen");
    LogEvents("TutorialStart", type);
}

void TutorialManager::CompleteTutorial(TutorialType type) {
    if (!isTutorialActive || active_ != type) return;
    isTutorialActive = false;
    active_.reset();
    // Also called after a swipe tutorial, which never locked the wheel, so the hook must accept an
    // unlock without a lock.
    if (unlockWheelActions) unlockWheelActions();
    if (hideOverlay) hideOverlay(type);
    if (playSound) playSound("popupClose");
    if (DataManager::Instance) {
        if (auto data = DataManager::Instance->GetTutorialData()) {
            // Set after hideOverlay, so inside that hook IsTutorialComplete does not yet see this
            // completion.
            if (bool* flag = Flag(*data, type)) *flag = true;
        }
    }
    LogEvents("TutorialComplete", type);
    if (DataManager::Instance) DataManager::Instance->Save();
}

// Unlike completion, this plays no sound, logs no event and saves nothing.
void TutorialManager::StopTutorial() {
    if (!isTutorialActive || !active_) return;
    const TutorialType type = *active_;
    isTutorialActive = false;
    active_.reset();
    if (unlockWheelActions) unlockWheelActions();
    if (hideOverlay) hideOverlay(type);
}

bool TutorialManager::IsTutorialComplete(TutorialType type) const {
    if (!DataManager::Instance || !DataManager::Instance->IsReady()) return false;
    auto data = DataManager::Instance->GetTutorialData();
    if (!data) return false;
    const bool* flag = Flag(*data, type);
    return flag && *flag;
}

// Forwarded during any active tutorial, not just the swipe one.
void TutorialManager::OnSelectionStarted() {
    if (isTutorialActive && selectionStarted) selectionStarted();
}

void TutorialManager::OnSelectionEnded() {
    if (isTutorialActive && selectionEnded) selectionEnded();
}

}  // namespace lexiloop
