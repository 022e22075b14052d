/*
 * Builds the play screen's top bar and moves it in and out. Create makes the node tree once; after
 * that AnimateShow and AnimateHide slide the bar between its rest position and a point above the
 * screen and end by running the caller's callback, while Show and Hide switch at once without one.
 * The side buttons and event counters hang on the canvas beside the bar, not under it, so these
 * methods switch and fade them separately. Running tweens are killed by node before new ones
 * start, so an old fade cannot finish over a new one.
 */
#include "play/GameUI.h"

#include "core/flow/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/PlayWidgets.h"
#include "play/boosters/HintManager.h"
#include "play/wheel/LetterSwipeController.h"
#include "shell/audio/AudioManager.h"
#include "shop/CoinHud.h"

namespace lexiloop {

namespace {
constexpr float BAR_HEIGHT = 240.0f;
constexpr Vector2 ICON_BUTTON{150, 150};

// A round button at `x` from the bar's left edge.
Button* IconButton(Node* bar, const std::string& name, const std::string& icon, float x) {
    Node* block = PlayWidgets::Block(bar, name, {0, 0}, ICON_BUTTON);
    // Both anchors at the middle of the left edge make x count from that edge and keep the button
    // centred in the bar's height.
    block->rectTransform()->anchorMin = block->rectTransform()->anchorMax = {0.0f, 0.5f};
    block->rectTransform()->anchoredPosition = {x, 0};
    Image* plate = PlayWidgets::Plate(block, Color::White().WithAlpha(0.92f), ICON_BUTTON.y / 2);
    Node* iconNode = PlayWidgets::Block(block, "icon", {0, 0}, {96, 96});
    Image* image = PlayWidgets::Icon(iconNode, icon, 96);
    image->color = PlayWidgets::INK;
    // The icon lets taps through to the round plate, which is the button's target graphic.
    image->raycastTarget = false;
    auto* button = block->AddComponent<Button>();
    button->targetGraphic = plate;
    return button;
}
}  // namespace

GameUI* GameUI::Create(Node& canvasNode) {
    Node* root = PlayWidgets::Block(&canvasNode, "GameUI", {0, 0}, {1080, BAR_HEIGHT});
    RectTransform* rect = root->rectTransform();
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    // The anchors span the canvas width, so a width delta of 0 means exactly that width, whatever
    // the 1080 given to Block.
    rect->sizeDelta = {0, BAR_HEIGHT};
    rect->anchoredPosition = {0, -40};
    auto* ui = root->AddComponent<GameUI>();
    ui->bar = root;
    ui->restPosition_ = rect->anchoredPosition;
    ui->BackButton = IconButton(root, "back", "Back", 110.0f);
    ui->ShuffleButton = IconButton(root, "shuffle", "Shuffle", 280.0f);
    // The buttons exist only from here on, and an OnEnable before this returns at its guard, so
    // the listeners are attached by hand.
    ui->OnEnable();
    ui->sideButtons = canvasNode.CreateChild("SideButtons");
    ui->sideButtons->AddComponent<RectTransform>()->Stretch();
    ui->sideButtons->AddComponent<CanvasGroup>();
    ui->eventCounters = canvasNode.CreateChild("EventCounters");
    ui->eventCounters->AddComponent<RectTransform>()->Stretch();
    ui->eventCounters->AddComponent<CanvasGroup>();
    ui->coinHud = CoinHud::Create(*root);
    RectTransform* coins = ui->coinHud->node().rectTransform();
    coins->anchorMin = coins->anchorMax = {1.0f, 0.5f};
    // Centred on the bar, the counter needs no y of its own: the bar's top is 40 below the
    // screen's and half its height is 120, which gives the -160 of COIN_HUD_AT.
    coins->anchoredPosition = {COIN_HUD_AT.x, 0};
    Node* title = PlayWidgets::Block(root, "title", {0, 0}, {380, BAR_HEIGHT});
    ui->LevelTitleText = PlayWidgets::Label(title, "", TITLE_SIZE, Color::White());
    ui->LevelTitleText->lineSpacing = 0.95f;
    // The extra-words button (with its list) stands at the left above the wheel, the
    // share-for-help button below it, over the dart button.
    ui->OtherWordsButtonAnchor = PlayWidgets::Block(ui->sideButtons, "OtherWordsButtonAnchor", OTHER_WORDS_AT, {0, 0});
    ui->ShareHelpButtonAnchor = PlayWidgets::Block(ui->sideButtons, "ShareHelpButtonAnchor", SHARE_HELP_AT, {0, 0});
    return ui;
}

std::string GameUI::TitleFor(bool daily, int levelNo) {
    return daily ? "DAILY\nPUZZLE" : "LEVEL\n" + std::to_string(levelNo);
}

// Clears before adding, because Create calls this by hand as well; a listener left over would make
// one tap shuffle twice.
void GameUI::OnEnable() {
    if (!BackButton || !ShuffleButton) return;  // still being built
    BackButton->RemoveAllListeners();
    ShuffleButton->RemoveAllListeners();
    BackButton->AddListener([this] { OnBackButtonClick(); });
    ShuffleButton->AddListener([this] { OnShuffleButtonClick(); });
}

void GameUI::OnDisable() {
    if (!BackButton || !ShuffleButton) return;
    BackButton->RemoveAllListeners();
    ShuffleButton->RemoveAllListeners();
}

void GameUI::Show() {
    node().SetActive(true);
    for (Node* layer : {sideButtons, eventCounters}) {
        engine().tweens().KillTweensOf(layer);
        layer->GetComponent<CanvasGroup>()->alpha = 1;
        layer->SetActive(true);
    }
}

// Leaves the alphas as they are, since Show and AnimateShow set them again. Stored callbacks are
// not run.
void GameUI::Hide() {
    node().SetActive(false);
    for (Node* layer : {sideButtons, eventCounters}) {
        engine().tweens().KillTweensOf(layer);
        layer->SetActive(false);
    }
}

// Fades the event counters out after a wait of `after` seconds, then switches them off. When the
// bar slides away that is 1.0 + 0.35 = 1.35 seconds after it starts to leave.
void GameUI::LeaveEventCounters(float after) {
    TweenRunner& tweens = engine().tweens();
    tweens.KillTweensOf(eventCounters);
    // The wait can outlast the bar's slide by a second, so the node may be gone by the end; the
    // weak handle then yields null.
    Weak<Node> layer(eventCounters);
    tweens.Fade(eventCounters->GetComponent<CanvasGroup>(), 0, ANIMATION_SECONDS)->SetDelay(after)->OnComplete([layer] {
        if (Node* n = layer.Get()) n->SetActive(false);
    });
}

// Fades from whatever alpha the layer has now and does not switch it on or off; the callers do
// that.
void GameUI::FadeSideButtons(float alpha) {
    auto* group = sideButtons->GetComponent<CanvasGroup>();
    TweenRunner& tweens = engine().tweens();
    tweens.KillTweensOf(sideButtons);
    tweens.Fade(group, alpha, ANIMATION_SECONDS);
}

void GameUI::AnimateShow(std::function<void()> onComplete) {
    node().SetActive(true);
    const LevelModel* model = GameStateManager::Instance ? GameStateManager::Instance->GetLevelModel().get() : nullptr;
    const bool daily = model && model->gameMode == GameMode::Daily;
    LevelTitleText->text = TitleFor(daily, model ? model->levelNo : 0);
    // "PUZZLE" is the widest line; smaller, it keeps clear of the coin counter.
    LevelTitleText->fontSize = daily ? DAILY_TITLE_SIZE : TITLE_SIZE;
    showAnimationCompleteCallback = std::move(onComplete);
    RectTransform* rect = node().rectTransform();
    TweenRunner& tweens = engine().tweens();
    tweens.KillTweensOf(&node());
    // From rest at y -40 this is y 280; the bar hangs 240 down from its top pivot, so its lower
    // edge starts 40 above the screen.
    rect->anchoredPosition = restPosition_ + Vector2{0, SLIDE_DISTANCE};
    sideButtons->SetActive(true);
    sideButtons->GetComponent<CanvasGroup>()->alpha = 0;
    FadeSideButtons(1);
    // A delayed fade-out from the last AnimateHide may still be waiting; left alive, it would
    // switch off the counters of the new level.
    tweens.KillTweensOf(eventCounters);
    eventCounters->SetActive(true);
    eventCounters->GetComponent<CanvasGroup>()->alpha = 0;
    tweens.Fade(eventCounters->GetComponent<CanvasGroup>(), 1, ANIMATION_SECONDS);
    tweens.AnchorPos(rect, restPosition_, ANIMATION_SECONDS)
        ->SetEase(Ease::OutBack)
        ->OnComplete([this] { OnShowAnimationComplete(); });
}

void GameUI::AnimateHide(std::function<void()> onComplete) {
    hideAnimationCompleteCallback = std::move(onComplete);
    // Already off screen (leaving the results), it must not come back to slide over the next
    // screen, and its coin counter must not take the coins' landing place from that screen's.
    if (!node().activeSelf()) {
        LeaveEventCounters(0);
        // Runs the callback before AnimateHide returns, so callers cannot count on it coming
        // later.
        OnHideAnimationComplete();
        return;
    }
    TweenRunner& tweens = engine().tweens();
    tweens.KillTweensOf(&node());
    FadeSideButtons(0);
    LeaveEventCounters(EVENT_COUNTERS_STAY_SECONDS);
    tweens.AnchorPos(node().rectTransform(), restPosition_ + Vector2{0, SLIDE_DISTANCE}, ANIMATION_SECONDS)
        ->SetEase(Ease::InSine)
        ->OnComplete([this] { OnHideAnimationComplete(); });
}

// Moves the callback out and clears the member before the call, so the callback may start another
// AnimateShow without its new callback being wiped afterwards.
void GameUI::OnShowAnimationComplete() {
    auto callback = std::move(showAnimationCompleteCallback);
    showAnimationCompleteCallback = nullptr;
    if (callback) callback();
}

// Leaves the event counters alone, because their own later fade switches them off.
void GameUI::OnHideAnimationComplete() {
    node().SetActive(false);
    engine().tweens().KillTweensOf(sideButtons);
    sideButtons->SetActive(false);
    // Put back at rest while invisible, so that Show, which does not move the bar, finds it in
    // place.
    node().rectTransform()->anchoredPosition = restPosition_;
    auto callback = std::move(hideAnimationCompleteCallback);
    hideAnimationCompleteCallback = nullptr;
    if (callback) callback();
}

void GameUI::OnBackButtonClick() {
    if (letterSwipeController && letterSwipeController->IsSelectionActive()) return;
    if (GameStateManager::Instance->GetState() != GameState::Playing) return;
    AudioManager::Instance->PlaySound(AudioManager::popupOpen);
    GameStateManager::Instance->BackToIntro();
}

// A tap during a swipe is dropped before the sound, since a shuffle would move the letters being
// joined.
void GameUI::OnShuffleButtonClick() {
    if (letterSwipeController && letterSwipeController->IsSelectionActive()) return;
    AudioManager::Instance->PlaySound(AudioManager::shuffle);
    if (letterSwipeController) letterSwipeController->ShuffleHandles(true);
    HintManager::Instance->ResetReminderCheck();
}

}  // namespace lexiloop
