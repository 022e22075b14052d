/*
 * Counts the found extra words in the level model, shows the number in a badge and plays a clip
 * when a word is spelled. Create assembles the node tree, then calls OnEnable itself to attach the
 * click handler and fill the badge. From then on the count is recomputed from the model at each
 * refresh, so no tally is kept here that could drift from it.
 */
#include "play/boosters/OtherWordsButton.h"

#include <string>

#include "core/flow/GameStateManager.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/PlayWidgets.h"
#include "play/boosters/HintManager.h"
#include "play/boosters/OtherWordsUI.h"
#include "shell/audio/AudioManager.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

namespace {
constexpr float BADGE_SIZE = 70.0f;
// The booster buttons' count badge: a red dot in a white ring.
const Color BADGE = Color::FromBytes(0xE8, 0x35, 0x4A);

// The tracks address nodes by name: "badge" has to match the block made in Create. The icon peaks
// at 0.12 s and the badge at 0.18 s, and both end at scale 1 so the button rests at its normal
// size.
AnimationClip NewFoundClip() {
    AnimationClip clip(OtherWordsButton::NEW_FOUND_SECONDS);
    clip.Scale("icon", {{0, 1}, {0.12f, 1.28f, Ease::OutQuad}, {0.3f, 0.92f, Ease::InOutSine},
                        {OtherWordsButton::NEW_FOUND_SECONDS, 1, Ease::OutSine}});
    clip.Scale("badge", {{0, 1}, {0.18f, 1.45f, Ease::OutQuad}, {OtherWordsButton::NEW_FOUND_SECONDS, 1, Ease::OutBack}});
    // The word has gone into the book.
    clip.Event(0, [](Node&) {
        if (AudioManager::Instance) AudioManager::Instance->PlaySound(AudioManager::coinTweenEnd);
    });
    return clip;
}

AnimationClip AlreadyFoundClip() {
    AnimationClip clip(OtherWordsButton::ALREADY_FOUND_SECONDS);
    clip.Rotation("icon", {{0, 0}, {0.07f, 14}, {0.17f, -12}, {0.27f, 8}, {0.34f, -4}, {OtherWordsButton::ALREADY_FOUND_SECONDS, 0}});
    return clip;
}
}  // namespace

OtherWordsButton* OtherWordsButton::Create(Node& parent) {
    Node* block = nullptr;
    Button* face = PlayWidgets::SideButton(parent, "OtherWordsButton", "ExtraWords", SIZE, &block);
    Node* badgeNode = PlayWidgets::Block(block, "badge", {SIZE / 2 - 22, SIZE / 2 - 22}, {BADGE_SIZE, BADGE_SIZE});
    // The badge's plates ignore raycasts, so a tap on the badge is not taken from the button
    // beneath it.
    PlayWidgets::Plate(badgeNode, Color::White(), BADGE_SIZE / 2)->raycastTarget = false;
    auto* ui = block->AddComponent<OtherWordsButton>();
    Node* dot = PlayWidgets::Block(badgeNode, "dot", {0, 0}, {BADGE_SIZE - 10, BADGE_SIZE - 10});
    ui->badge = PlayWidgets::Plate(dot, BADGE, (BADGE_SIZE - 10) / 2);
    ui->badge->raycastTarget = false;
    ui->amountText = PlayWidgets::Label(dot, "", 40, Color::White());
    ui->amountText->wrap = false;
    ui->button = face;
    ui->animator = block->AddComponent<Animator>();
    ui->animator->AddState("NewFound", NewFoundClip());
    ui->animator->AddState("AlreadyFound", AlreadyFoundClip());
    // The call made while the component was being added could find no button and returned early.
    // This one runs once the label, badge and animator exist, as Refresh uses them.
    ui->OnEnable();
    return ui;
}

void OtherWordsButton::OnEnable() {
    if (!button) return;  // still being built
    // Dropping the old handler first keeps one press from firing twice when OnEnable runs again
    // without an OnDisable between. An id of 0 means nothing is attached.
    if (clickHandler_) button->RemoveListener(clickHandler_);
    clickHandler_ = button->AddListener([this] { OnButtonClicked(); });
    Refresh();
}

void OtherWordsButton::OnDisable() {
    if (!button || !clickHandler_) return;
    button->RemoveListener(clickHandler_);
    clickHandler_ = 0;
}

void OtherWordsButton::Refresh() {
    const LevelModel* model = GameStateManager::Instance ? GameStateManager::Instance->GetLevelModel().get() : nullptr;
    int found = 0;
    if (model)
        for (const auto& other : model->otherWords) found += other->found ? 1 : 0;
    amountText->text = found > 0 ? std::to_string(found) : std::string();
    // A badge without a number would read as a notice of something else.
    badge->node().parent()->SetActive(found > 0);
}

// The model must already have the word marked as found, because the badge counts from there and
// not from the arguments.
void OtherWordsButton::OnFoundOther(const OtherWordModel&, bool isNew) {
    Refresh();
    animator->Play(isNew ? "NewFound" : "AlreadyFound");
    animator->Update(0);
}

// A press during a swipe is dropped before it can restart the idle wait. After that check the wait
// restarts even when the game state keeps the list from opening.
void OtherWordsButton::OnButtonClicked() {
    if (isSwipeInProgress && isSwipeInProgress()) return;
    if (HintManager::Instance) HintManager::Instance->ResetReminderCheck();
    if (!GameStateManager::Instance || GameStateManager::Instance->GetState() != GameState::Playing) return;
    PopupManager* popups = PopupManager::Instance;
    if (popups && popups->otherWordsUI) popups->AnimateShowPopup(*popups->otherWordsUI, [] {});
}

}  // namespace lexiloop
