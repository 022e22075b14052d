#include "shell/intro/IntroSceneController.h"

#include "shell/popups/CloudSignInPopup.h"
#include "shell/popups/PopupManager.h"

#include <string>

#include "core/data/DataManager.h"
#include "core/flow/GameConfig.h"
#include "core/flow/GameStateManager.h"
#include "features/dailypuzzle/DailyPuzzleManager.h"
#include "features/quests/QuestManager.h"
#include "features/weeklyevents/WeeklyEventManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Node.h"
#include "platform/render/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GameUI.h"
#include "play/PlayWidgets.h"
#include "services/analytics/LogManager.h"
#include "shell/intro/IntroSceneObject.h"
#include "shell/popups/PopupManager.h"
#include "features/dailygift/DailyGiftManager.h"
#include "features/dailygift/DailyGiftUI.h"
#include "features/dailypuzzle/DailyPuzzleCompletePopup.h"
#include "features/quests/QuestPopup.h"
#include "features/weeklyevents/EventCompletePopup.h"
#include "shell/rewards/TweenManager.h"
#include "shell/rewards/WisdomView.h"
#include "shop/CoinHud.h"
#include "shell/popups/PopupManager.h"
#include "shop/OfferButton.h"
#include "features/dailypuzzle/DailyPuzzleButton.h"
#include "features/quests/QuestButton.h"
#include "features/weeklyevents/WeeklyEventButton.h"
#include "shell/intro/HomeButtonFace.h"
#include "shell/intro/HomeButtonRow.h"
#include "shop/OfferManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/settings/SettingsUI.h"
#include "features/words/StatsUI.h"
#include "shell/chapters/ChaptersUI.h"
#include "shop/OfferPopup.h"

namespace lexiloop {

IntroSceneController* IntroSceneController::Instance = nullptr;

namespace {

const Color PLAY = Color::FromBytes(0x2A, 0x7F, 0x36);  // its white label reads at 5:1
const Color PLATE = Color::FromBytes(0xFF, 0xFF, 0xFF, 0xF0);
const Color INK = Color::FromBytes(0x3A, 0x2E, 0x4F);
constexpr float SETTINGS_PLATE = 130;
// The row's centre line above the screen's foot: the labels under the plates clear the edge.
constexpr float ROW_HEIGHT = 330;

Text* Label(Node& parent, const std::string& text, float size, Color color) {
    Node* node = parent.CreateChild("Text");
    auto* label = node->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->fontStyle = FontStyle::Bold;
    label->color = color;
    node->rectTransform()->Stretch();
    return label;
}

Button* MakeButton(Node& parent, const char* name, const std::string& text, Vector2 anchor, Vector2 position,
                   Vector2 size, Color face, Color ink, float fontSize) {
    Node* node = parent.CreateChild(name);
    auto* image = node->AddComponent<Image>();
    image->shape = Image::Shape::RoundedRect;
    image->cornerRadius = size.y / 2;
    image->color = face;
    RectTransform* rect = node->rectTransform();
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    // The game's lettering for a white label on a button: its deep edge and soft drop, as the
    // results screen's buttons have it.
    PlayWidgets::Label(node, text, fontSize, ink);
    return node->AddComponent<Button>();
}

// Read afresh on each call, never cached. This is the next level to play, so it can be one past
// GameConfig::MAX_LEVEL, and callers have to handle that.
int CurrentLevel() { return DataManager::Instance->GetInventoryValue(InventoryType::Level); }

}  // namespace

IntroSceneController::~IntroSceneController() {
    // The scene may have destroyed the tree first, hence the weak handle and the isDestroyed
    // check. Destroying the root takes the screen's nodes with it.
    if (Node* root = root_.Get(); root && !root->isDestroyed()) root->Destroy();
}

void IntroSceneController::Build(Node& sceneRoot) {
    Node* root = sceneRoot.CreateChild("IntroScene");
    root->AddComponent<Canvas>();
    root_ = root;
    IntroUI = root->CreateChild("IntroUI");
    IntroUI->AddComponent<RectTransform>()->Stretch();
    animator = IntroUI->AddComponent<Animator>();
    // A returning player's first sight of the game: the screen fades in and the play button, the
    // one thing to press, grows into place; the rest of the layout stays put.
    AnimationClip init(0.45f);
    init.Alpha("", {{0, 0}, {0.3f, 1, Ease::OutQuad}});
    init.Scale("Play", {{0, 0.6f}, {0.45f, 1, Ease::OutBack}});
    animator->AddState("Init", std::move(init));

    Node* title = IntroUI->CreateChild("Title");
    title->AddComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    title->rectTransform()->anchoredPosition = {0, -420};
    title->rectTransform()->sizeDelta = {760, 180};
    Text* name = Label(*title, "Lexiloop", 150, Color::White());
    // A deep edge and a soft drop keep the white name on the palest sky.
    name->halo.color = PlayWidgets::HALO;
    name->shadowColor = PlayWidgets::SHADOW;

    // The top row: settings at the left, the coins at the right where the play screen has its
    // counter too, so coins stay put from screen to screen. Wisdom sits under the title.
    HomeButtonFace settings = HomeButtonFace::Build(*IntroUI, "Settings", "Settings", "SETTINGS", SETTINGS_PLATE);
    settings.button->node().rectTransform()->SetAnchors({0, 1}, {0, 1});
    settings.button->node().rectTransform()->anchoredPosition = {120, GameUI::COIN_HUD_AT.y + 10};
    SettingsButton = settings.button;
    // Beside it the player's statistics, with the word collection inside.
    HomeButtonFace stats = HomeButtonFace::Build(*IntroUI, "Stats", "Stats", "STATS", SETTINGS_PLATE);
    stats.button->node().rectTransform()->SetAnchors({0, 1}, {0, 1});
    stats.button->node().rectTransform()->anchoredPosition = {310, GameUI::COIN_HUD_AT.y + 10};
    StatsButton = stats.button;
    CoinHud = CoinHud::Create(*IntroUI);
    RectTransform* coins = CoinHud->node().rectTransform();
    coins->SetAnchors({1, 1}, {1, 1});
    coins->anchoredPosition = GameUI::COIN_HUD_AT;

    // On a light chip like the buttons: white figures get lost in a pale sky.
    Node* wisdomChip = IntroUI->CreateChild("WisdomChip");
    auto* chipRect = wisdomChip->AddComponent<RectTransform>();
    chipRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    chipRect->anchoredPosition = {0, -590};
    // Room for seven digits and their commas beside the owl.
    chipRect->sizeDelta = {400, 120};
    auto* chip = wisdomChip->AddComponent<Image>();
    chip->shape = Image::Shape::RoundedRect;
    chip->cornerRadius = 60;
    chip->color = PLATE;
    chip->raycastTarget = false;
    WisdomView = WisdomView::Create(*wisdomChip);
    WisdomView->node().Find("Amount")->GetComponent<Text>()->color = INK;
    if (TweenManager::Instance) TweenManager::Instance->PushTarget(TweenTarget::WisdomTargetIntro, &WisdomView->node());

    PlayButton = MakeButton(*IntroUI, "Play", "LEVEL 1", {0.5f, 0.5f}, {0, -260}, {620, 190}, PLAY, Color::White(), 84);
    PlayButtonText = PlayButton->node().GetComponentInChildren<Text>();
    // The feature buttons share one row along the foot of the screen; the row closes the gaps
    // of the hidden ones.
    Node* row = IntroUI->CreateChild("Buttons");
    auto* rowRect = row->AddComponent<RectTransform>();
    rowRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rowRect->anchoredPosition = {0, ROW_HEIGHT};
    rowRect->sizeDelta = {HomeButtonRow::WIDTH, HomeButtonFace::PLATE};
    dailyPuzzleButton = lexiloop::DailyPuzzleButton::Create(*row);
    weeklyEventButton = lexiloop::WeeklyEventButton::Create(*row);
    ChaptersButton = HomeButtonFace::Build(*row, "Chapters", "Book", "CHAPTERS").button;
    questButton = lexiloop::QuestButton::Create(*row);
    specialOfferButton = lexiloop::SpecialOfferButton::Create(*row);
    DailyPuzzleButton = dailyPuzzleButton->Button;
    WeeklyEventButton = weeklyEventButton->Button;
    QuestButton = questButton->Button;
    SpecialOfferButton = specialOfferButton->Button;
    buttonRow = row->AddComponent<HomeButtonRow>();
    finishedNotice = IntroFinishedNotice::Create(*IntroUI);
    IntroUI->SetActive(false);
    isShown = false;
    root->AddComponent<IntroSceneObject>(*this);
}

// After a successful level start no handler unlocks the buttons again, so this has to run before
// the player can use them on a return to this screen.
void IntroSceneController::Init() { SetLevelButtonsInteractable(true); }

void IntroSceneController::Show() {
    // The time checks run first, so whatever they change is in place before the buttons are
    // refreshed below.
    DailyPuzzleManager::Instance->CheckTime();
    WeeklyEventManager::Instance->CheckTime();
    if (SpecialOfferButton) SpecialOfferButton->node().SetActive(SpecialOfferManager::Instance->IsAnyOfferActive());
    QuestManager& quests = *QuestManager::Instance;
    // Finished quests count as well: with none active and one completed the button still shows. A
    // locked feature hides it whatever the lists hold.
    const bool questsToShow =
        quests.IsFeatureUnlocked() && (!quests.GetActiveQuests().empty() || !quests.GetCompletedQuests().empty());
    if (QuestButton) QuestButton->node().SetActive(questsToShow);
    const int level = CurrentLevel();
    // Must precede the play button's text, which asks the notice whether it is shown. At MAX_LEVEL
    // the button still names that level; one past it, the button reads REPLAY.
    finishedNotice.Refresh(level);
    if (PlayButtonText)
        PlayButtonText->text = finishedNotice.IsShown() ? IntroFinishedNotice::PLAY_BUTTON_TEXT : "LEVEL " + std::to_string(level);
    if (WisdomView) WisdomView->Refresh();
    if (IntroUI) IntroUI->SetActive(true);
    isShown = true;
    RefreshFeatureButtons();
    if (DailyGiftManager::Instance->IsDailyGiftAvailable() && PopupManager::Instance && PopupManager::Instance->dailyGiftUI)
        PopupManager::Instance->ShowInTurn(*PopupManager::Instance->dailyGiftUI, PopupQueue::Turn::DailyGift, [] {
            // The popup may get its turn much later, so the conditions are tested again then. The
            // controller is looked up through Instance instead of being captured, because it may
            // be gone or hidden by that time.
            IntroSceneController* intro = IntroSceneController::Instance;
            return intro && intro->isShown && DailyGiftManager::Instance->IsDailyGiftAvailable();
        });
}

void IntroSceneController::RefreshFeatureButtons() {
    if (dailyPuzzleButton) dailyPuzzleButton->Refresh();
    if (weeklyEventButton) weeklyEventButton->Refresh();
    if (questButton) questButton->Refresh();
    // Runs after the refreshes, since they may change which buttons show. The row would also catch
    // up in its own Update, but this puts the buttons in place at once.
    if (buttonRow) buttonRow->Layout();
}

void IntroSceneController::Hide() {
    if (IntroUI) IntroUI->SetActive(false);
    // A daily gift still waiting for its turn tests this flag, so its condition fails once the
    // screen is hidden.
    isShown = false;
}

void IntroSceneController::AnimateInit() {
    if (!animator) return;
    animator->Play("Init");
    // Applies the clip's first moment immediately, with the screen transparent and the play button
    // at 0.6, so the finished layout does not flash up first.
    animator->Update(0);
}

void IntroSceneController::OnEnable() {
    PlayButton->AddListener([this] { OnPlayButtonClick(); });
    DailyPuzzleButton->AddListener([this] { OnDailyPuzzleButtonClick(); });
    WeeklyEventButton->AddListener([this] { OnWeeklyEventButtonClick(); });
    SettingsButton->AddListener([this] { OnSettingsButtonClick(); });
    ChaptersButton->AddListener([this] { OnChaptersButtonClick(); });
    SpecialOfferButton->AddListener([this] { OnSpecialOfferButtonClick(); });
    QuestButton->AddListener([this] { OnQuestButtonClick(); });
    StatsButton->AddListener([this] { OnStatsButtonClick(); });
}

void IntroSceneController::OnDisable() {
    for (Button* b : {PlayButton, DailyPuzzleButton, WeeklyEventButton, SettingsButton, ChaptersButton,
                      SpecialOfferButton, QuestButton, StatsButton})
        if (b) b->RemoveAllListeners();
}

// Covers the three buttons that can lead to a level or event, plus settings. Chapters, quests and
// the special offer keep their state.
void IntroSceneController::SetLevelButtonsInteractable(bool interactable) {
    for (Button* b : {PlayButton, SettingsButton, DailyPuzzleButton, WeeklyEventButton})
        if (b) b->interactable = interactable;
}

void IntroSceneController::OnPlayButtonClick() {
    const int level = CurrentLevel();
    // With no level left to start, nothing is locked: the player goes to the chapters and the
    // press is logged under its own name.
    if (level > GameConfig::MAX_LEVEL) {
        LogManager::Instance->Log("ProgressPlayButtonClicked_NoLevels", LogParameter("level", level));
        ShowChapters();
        return;
    }
    // Locked before the start, so a second press cannot start another level meanwhile. Only a
    // failed start unlocks here; a successful one leaves the lock for Init to lift.
    SetLevelButtonsInteractable(false);
    LogManager::Instance->Log("ProgressPlayButtonClicked", LogParameter("level", level));
    if (!GameStateManager::Instance->StartLevel(GameMode::Progress, level)) {
        SetLevelButtonsInteractable(true);
        GameStateManager::Instance->ShowLevelError();
    }
}

void IntroSceneController::OnDailyPuzzleButtonClick() {
    DailyPuzzleManager& daily = *DailyPuzzleManager::Instance;
    if (!daily.IsUnlocked()) {
        if (dailyPuzzleButton) dailyPuzzleButton->ShowLockedTween();
        return;
    }
    // Three outcomes in order: locked plays the unlock hint, available starts the puzzle with the
    // same lock and rollback as the play button, and anything else shows the completed popup.
    if (daily.IsDailyPuzzleAvailable()) {
        SetLevelButtonsInteractable(false);
        LogManager::Instance->Log("DailyPlayButtonClicked_Available");
        if (!daily.StartLevel()) {
            SetLevelButtonsInteractable(true);
            GameStateManager::Instance->ShowLevelError();
        }
        return;
    }
    LogManager::Instance->Log("DailyPlayButtonClicked_Complete");
    PopupManager::Instance->AnimateShowPopup(*PopupManager::Instance->dailyPuzzleCompletePopup, [] {});
}

void IntroSceneController::OnWeeklyEventButtonClick() {
    WeeklyEventManager& events = *WeeklyEventManager::Instance;
    if (!events.IsUnlocked()) {
        if (weeklyEventButton) weeklyEventButton->ShowLockedTween();
        return;
    }
    // Tested before the event popup, so a completed event gets its own popup. Only a press that
    // goes on to the active event is logged.
    if (events.IsActiveEventCompleted()) {
        PopupManager::Instance->AnimateShowPopup(*PopupManager::Instance->eventCompletePopup, [] {});
        return;
    }
    LogManager::Instance->Log("WeeklyEventButtonClicked");
    events.ShowEventPopup(events.GetActiveEvent());
}

void IntroSceneController::OnSpecialOfferButtonClick() {
    SpecialOfferManager& offers = *SpecialOfferManager::Instance;
    PopupManager* popups = PopupManager::Instance;
    // Checked again at the press, because the offer may have ended since Show decided whether the
    // button is visible.
    if (!offers.IsAnyOfferActive() || !popups || !popups->specialOfferPopup) return;
    // The popup is given its product before it is shown, so it does not open with an earlier
    // offer.
    popups->specialOfferPopup->Init(offers.GetActiveOfferProductId());
    popups->AnimateShowPopup(*popups->specialOfferPopup, [] {});
}

void IntroSceneController::OnQuestButtonClick() {
    PopupManager::Instance->AnimateShowPopup(*PopupManager::Instance->questPopup, [] {});
}

void IntroSceneController::OnSettingsButtonClick() {
    PopupManager* popups = PopupManager::Instance;
    if (popups && popups->settingsUI) popups->AnimateShowPopup(*popups->settingsUI, [] {});
}

void IntroSceneController::OnStatsButtonClick() {
    PopupManager* popups = PopupManager::Instance;
    if (popups && popups->statsUI) popups->AnimateShowPopup(*popups->statsUI, [] {});
}

void IntroSceneController::OnChaptersButtonClick() {
    LogManager::Instance->Log("ChaptersButtonClicked");
    ShowChapters();
}

// Does no logging itself: the chapters button and the play button each log their own event first,
// which keeps the two routes apart. Without a chapters popup the call does nothing.
void IntroSceneController::ShowChapters() {
    PopupManager* popups = PopupManager::Instance;
    if (popups && popups->chaptersUI) popups->AnimateShowPopup(*popups->chaptersUI, [] {});
}

}  // namespace lexiloop
