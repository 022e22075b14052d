/*
 * Opens the share popup on a press and plays a pulse when asked to remind the player. Create
 * builds the node tree, registers the pulse and then calls OnEnable itself, since the handler can
 * be attached only once the button is stored. OnDisable detaches it again.
 */
#include "play/boosters/ShareHelpButton.h"

#include "core/flow/GameStateManager.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Node.h"
#include "platform/ui/Image.h"
#include "play/PlayWidgets.h"
#include "play/boosters/HintManager.h"
#include "play/boosters/ShareHelpPopup.h"
#include "services/analytics/LogManager.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

namespace {
// Two pulses, to 1.2 at 0.15 s and a weaker 1.12 at 0.45 s, with a return to 1 after each so the
// icon ends at its normal size.
AnimationClip ReminderClip() {
    AnimationClip clip(ShareHelpButton::REMINDER_SECONDS);
    clip.Scale("icon", {{0, 1}, {0.15f, 1.2f, Ease::OutQuad}, {0.3f, 1, Ease::InOutSine}, {0.45f, 1.12f, Ease::OutQuad},
                        {ShareHelpButton::REMINDER_SECONDS, 1, Ease::InOutSine}});
    return clip;
}
}  // namespace

ShareHelpButton* ShareHelpButton::Create(Node& parent) {
    Node* block = nullptr;
    Button* face = PlayWidgets::SideButton(parent, "ShareHelpButton", "Share", SIZE, &block);
    auto* ui = block->AddComponent<ShareHelpButton>();
    ui->button = face;
    ui->animator = block->AddComponent<Animator>();
    ui->animator->AddState("Reminder", ReminderClip());
    ui->OnEnable();
    return ui;
}

void ShareHelpButton::OnEnable() {
    if (!button) return;  // still being built
    // Guards against a doubled handler when OnEnable runs twice in a row; 0 stands for none
    // attached.
    if (clickHandler_) button->RemoveListener(clickHandler_);
    clickHandler_ = button->AddListener([this] { OnDartButtonClick(); });
}

void ShareHelpButton::OnDisable() {
    if (!button || !clickHandler_) return;
    button->RemoveListener(clickHandler_);
    clickHandler_ = 0;
}

void ShareHelpButton::AnimateReminder() {
    animator->Play("Reminder");
    // A step of zero time applies the clip's start at once instead of at the next tick.
    animator->Update(0);
}

void ShareHelpButton::OnDartButtonClick() {
    if (isSwipeInProgress && isSwipeInProgress()) return;
    if (HintManager::Instance) HintManager::Instance->ResetReminderCheck();
    const LevelModel* level = GameStateManager::Instance ? GameStateManager::Instance->GetLevelModel().get() : nullptr;
    // Logged before the popup is looked up, so a press counts even if no popup is there to open.
    // Without a level the mode is reported as Progress.
    if (LogManager::Instance)
        LogManager::Instance->Log("ShareHelpFromHud",
                                  LogParameter("GameMode", GameModeName(level ? level->gameMode : GameMode::Progress)));
    PopupManager* popups = PopupManager::Instance;
    if (popups && popups->shareHelpPopup) popups->AnimateShowPopup(*popups->shareHelpPopup, [] {});
}

}  // namespace lexiloop
