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
constexpr float ICON_SIZE = 120.0f;

const char* ModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Progress: return "Progress";
        case GameMode::Repeat: return "Repeat";
        case GameMode::Daily: return "Daily";
    }
    return "Progress";
}

AnimationClip ReminderClip() {
    AnimationClip clip(ShareHelpButton::REMINDER_SECONDS);
    clip.Scale("icon", {{0, 1}, {0.15f, 1.2f, Ease::OutQuad}, {0.3f, 1, Ease::InOutSine}, {0.45f, 1.12f, Ease::OutQuad},
                        {ShareHelpButton::REMINDER_SECONDS, 1, Ease::InOutSine}});
    return clip;
}
}  // namespace

ShareHelpButton* ShareHelpButton::Create(Node& parent) {
    Node* block = PlayWidgets::Block(&parent, "ShareHelpButton", {0, 0}, {SIZE, SIZE});
    PlayWidgets::Plate(PlayWidgets::Block(block, "shadow", {0, -10}, {SIZE, SIZE}), Color::Black().WithAlpha(0.22f), SIZE / 2)
        ->raycastTarget = false;
    Node* face = PlayWidgets::Block(block, "face", {0, 0}, {SIZE, SIZE});
    Image* plate = PlayWidgets::Plate(face, Color::White().WithAlpha(0.95f), SIZE / 2);
    Node* icon = PlayWidgets::Block(block, "icon", {0, 4}, {ICON_SIZE, ICON_SIZE});
    PlayWidgets::Icon(icon, "Share", static_cast<int>(ICON_SIZE))->raycastTarget = false;
    auto* ui = block->AddComponent<ShareHelpButton>();
    ui->button = face->AddComponent<Button>();
    ui->button->targetGraphic = plate;
    ui->animator = block->AddComponent<Animator>();
    ui->animator->AddState("Reminder", ReminderClip());
    ui->OnEnable();
    return ui;
}

void ShareHelpButton::OnEnable() {
    if (!button) return;  // still being built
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
    animator->Update(0);
}

void ShareHelpButton::OnDartButtonClick() {
    if (isSwipeInProgress && isSwipeInProgress()) return;
    if (HintManager::Instance) HintManager::Instance->ResetReminderCheck();
    const LevelModel* level = GameStateManager::Instance ? GameStateManager::Instance->GetLevelModel().get() : nullptr;
    if (LogManager::Instance)
        LogManager::Instance->Log("ShareHelpFromHud",
                                  LogParameter("GameMode", ModeName(level ? level->gameMode : GameMode::Progress)));
    PopupManager* popups = PopupManager::Instance;
    if (popups && popups->shareHelpPopup) popups->AnimateShowPopup(*popups->shareHelpPopup, [] {});
}

}  // namespace lexiloop
