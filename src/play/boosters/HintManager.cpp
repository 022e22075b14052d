#include "play/boosters/HintManager.h"

namespace lexiloop {

HintManager* HintManager::Instance = nullptr;

void HintManager::Init() {}

void HintManager::StartReminderCheck() {
    if (reminderRunning_) return;
    reminderRunning_ = true;
    ++reminderGeneration_;
}

void HintManager::ResetReminderCheck() {
    if (!reminderRunning_) return;
    ++reminderGeneration_;
}

void HintManager::StopReminderCheck() {
    reminderRunning_ = false;
    ++reminderGeneration_;
}

}  // namespace lexiloop
