#include "play/boosters/BoosterButton.h"
#include "features/words/PlayerHistory.h"

#include <algorithm>
#include <cmath>

#include "core/data/DataManager.h"
#include "core/flow/GameMode.h"
#include "core/flow/GameConfig.h"
#include "core/flow/GameStateManager.h"
#include "features/quests/QuestManager.h"
#include "features/weeklyevents/WeeklyEventManager.h"
#include "platform/Log.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/PlayWidgets.h"
#include "play/boosters/HintManager.h"
#include "services/analytics/LogManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/rewards/SpriteReferences.h"
#include "shell/rewards/TweenManager.h"
#include "shell/tutorials/TutorialManager.h"

namespace lexiloop {

namespace {

constexpr Color BADGE = Color::FromBytes(0xE8, 0x35, 0x4A);
constexpr Color PRICE = Color::FromBytes(0x2A, 0x1E, 0x3C, 0xD9);
constexpr float BADGE_SIZE = 70;

bool DataReady() { return DataManager::Instance && DataManager::Instance->IsReady(); }

// A wiggle that says "try me": two swells with a tilt each way, then rest.
AnimationClip Reminder() {
    using K = AnimationClip::Key;
    AnimationClip clip(1.0f);
    clip.Scale("", {K{0, 1}, K{0.15f, 1.18f, Ease::OutQuad}, K{0.35f, 1.0f, Ease::InOutSine},
                    K{0.5f, 1.18f, Ease::OutQuad}, K{0.7f, 1.0f, Ease::InOutSine}, K{1.0f, 1.0f}});
    // Only the face tilts. The badge and the price pill are its siblings under the block, so they
    // stay upright.
    clip.Rotation("face", {K{0, 0}, K{0.1f, 12}, K{0.25f, -12, Ease::InOutSine}, K{0.4f, 10, Ease::InOutSine},
                           K{0.55f, -8, Ease::InOutSine}, K{0.7f, 0, Ease::InOutSine}, K{1.0f, 0}});
    return clip;
}

Text* Figure(Node* parent, float size) {
    Text* text = PlayWidgets::Label(parent, "", size, Color::White());
    text->wrap = false;
    text->raycastTarget = false;
    return text;
}

}  // namespace

Node* BoosterButton::Build(Node& parent, const std::string& name, const std::string& icon) {
    Node* block = PlayWidgets::Block(&parent, name, {0, 0}, SIZE);
    PlayWidgets::Plate(PlayWidgets::Block(block, "shadow", {0, -10}, SIZE), Color::Black().WithAlpha(0.22f), SIZE.y / 2)
        ->raycastTarget = false;
    Node* face = PlayWidgets::Block(block, "face", {0, 0}, SIZE);
    Image* plate = PlayWidgets::Plate(face, Color::White().WithAlpha(0.95f), SIZE.y / 2);
    // The Button sits on the face, not on the block, so button->node() means the face wherever the
    // scale is set or reset.
    face->AddComponent<Button>()->targetGraphic = plate;
    Image* picture = PlayWidgets::Icon(PlayWidgets::Block(face, "icon", {0, 4}, {120, 120}), icon, 120);
    picture->raycastTarget = false;

    // Owned: a red badge with the count at the top right.
    Node* full = PlayWidgets::Block(block, "full", {SIZE.x / 2 - 22, SIZE.y / 2 - 22}, {BADGE_SIZE, BADGE_SIZE});
    PlayWidgets::Plate(full, Color::White(), BADGE_SIZE / 2)->raycastTarget = false;
    Node* dot = PlayWidgets::Block(full, "dot", {0, 0}, {BADGE_SIZE - 10, BADGE_SIZE - 10});
    PlayWidgets::Plate(dot, BADGE, (BADGE_SIZE - 10) / 2)->raycastTarget = false;
    Figure(dot, 40);

    // None owned: the coin price on a pill across the bottom.
    Node* empty = PlayWidgets::Block(block, "empty", {0, -SIZE.y / 2 + 6}, {150, 56});
    PlayWidgets::Plate(empty, PRICE, 28)->raycastTarget = false;
    Node* coin = PlayWidgets::Block(empty, "coin", {-44, 0}, {44, 44});
    auto* coinImage = coin->AddComponent<Image>();
    coinImage->shape = Image::Shape::Texture;
    coinImage->preserveAspect = true;
    coinImage->raycastTarget = false;
    if (SpriteReferences::Instance) coinImage->texture = SpriteReferences::Instance->coinSprite.texture;
    Node* price = PlayWidgets::Block(empty, "price", {18, 0}, {90, 56});
    Figure(price, 38);

    auto* animator = block->AddComponent<Animator>();
    animator->AddState("Reminder", Reminder());
    return block;
}

// Finds the nodes by the names Build() gave them, so a rename there has to be repeated here. The
// Find() results are used without a null check.
void BoosterButton::Bind() {
    animator = node().GetComponent<Animator>();
    button = node().Find("face")->GetComponent<Button>();
    full = node().Find("full");
    empty = node().Find("empty");
    inventoryAmountText = full->Find("dot")->Find("text")->GetComponent<Text>();
    coinAmountText = empty->Find("price")->Find("text")->GetComponent<Text>();
    // Attached after the node went live, so the shown steps run now.
    if (node().activeInHierarchy()) OnEnable();
}

void BoosterButton::OnEnable() {
    // Attaching the component to a live block can enable it before Bind() has set the pointers;
    // that call does nothing, and Bind() makes it again.
    if (!button) return;  // still being built
    // Taking off the earlier handler first keeps one press from calling OnClick() twice if this
    // runs again without a disable in between.
    if (clickHandler_) button->RemoveListener(clickHandler_);
    clickHandler_ = button->AddListener([this] { OnClick(); });
    coinAmountText->text = std::to_string(coinPrice());
    // Until the saved game is in, the price shows alone.
    full->SetActive(false);
    empty->SetActive(true);
    inventoryAmountText->text.clear();
    // Ends a wait left from an earlier call, so only one routine registers the listener. Inside
    // the routine the count is drawn before registering, as changes made earlier are not reported
    // to this button.
    engine().routines().Stop(waitForData_);
    waitForData_ = engine().routines().Start(&node(), [this]() -> Routine {
        co_await WaitUntil(DataReady);
        Refresh();
        DataManager::Instance->ListenInventoryChange(this);
        listening_ = true;
    });
}

void BoosterButton::OnDisable() {
    if (!button) return;
    if (clickHandler_) button->RemoveListener(clickHandler_);
    clickHandler_ = 0;
    engine().routines().Stop(waitForData_);
    waitForData_ = 0;
    // A count cut short must not leave the button refusing presses.
    if (textTween) textTween->Kill();
    textTween.reset();
    button->interactable = true;
    button->node().SetLocalScale(1.0f);
    // A button disabled while still waiting for the data never registered, and listening_ is false
    // for it.
    if (listening_ && DataReady()) DataManager::Instance->UnlistenInventoryChange(this);
    listening_ = false;
}

void BoosterButton::Refresh() {
    if (!DataReady()) return;
    const int count = DataManager::Instance->GetInventoryValue(type());
    inventoryAmountText->text = std::to_string(count);
    // Zero shows the price alone, and three shows the badge alone.
    empty->SetActive(count == 0);
    full->SetActive(count > 0);
}

void BoosterButton::InventoryChanged(InventoryType changed, int oldValue, int newValue) {
    if (changed != type()) return;
    // Only a gain is counted up. Spending, say from 3 to 2, is redrawn at once.
    if (newValue <= oldValue) {
        Refresh();
        return;
    }
    CountTo(oldValue, newValue);
}

void BoosterButton::CountTo(int oldValue, int newValue) {
    full->SetActive(true);
    empty->SetActive(false);
    if (textTween) textTween->Kill();
    inventoryAmountText->text = std::to_string(oldValue);
    button->interactable = false;
    // A gain of 3 takes 0.15 s, a gain of 10 reaches the 0.5 s cap, and a gain of 200 takes 0.5 s
    // as well.
    const float seconds =
        std::clamp(static_cast<float>(newValue - oldValue) * COUNT_SECONDS_PER_UNIT, 0.0f, MAX_COUNT_SECONDS);
    // The tween's callbacks outlive this call, so the running value and the last whole number
    // drawn are shared objects that the callbacks keep alive.
    auto shown = std::make_shared<int>(oldValue);
    auto value = std::make_shared<float>(static_cast<float>(oldValue));
    textTween = engine().tweens().Float([value] { return *value; },
                                        [this, value, shown](float v) {
                                            *value = v;
                                            // Counting from 2 to 5, a value of 2.7 still reads 2
                                            // and changes nothing, while 3.1 writes 3 and pulses
                                            // once. A fast count may jump over numbers between two
                                            // frames.
                                            const int whole = static_cast<int>(std::floor(v));
                                            if (whole == *shown) return;
                                            *shown = whole;
                                            inventoryAmountText->text = std::to_string(whole);
                                            Pulse();
                                        },
                                        static_cast<float>(newValue), seconds, &node());
    textTween->OnComplete([this] {
        button->interactable = true;
        button->node().SetLocalScale(1.0f);
        // Reads the count afresh, so the badge ends on the current amount and not just on the
        // target this count began with.
        Refresh();
        textTween.reset();
    });
}

void BoosterButton::Pulse() {
    Node* face = &button->node();
    face->SetLocalScale(1.0f);
    // Capped counts can step faster than a pulse lasts, so a pulse already running is left to
    // finish instead of stacking another on the face.
    if (pulse_ && pulse_->IsPlaying()) return;
    TweenRunner& tweens = engine().tweens();
    pulse_ = tweens.Sequence();
    pulse_->Append(tweens.Scale(face, PULSE_SCALE, PULSE_SECONDS));
    pulse_->AppendCallback([face] { face->SetLocalScale(1.0f); });
}

void BoosterButton::AnimateReminder() {
    if (animator) animator->Play("Reminder");
}

void BoosterButton::BeginPress(TutorialType tutorial) {
    if (HintManager::Instance) HintManager::Instance->ResetReminderCheck();
    if (TutorialManager::Instance && TutorialManager::Instance->isTutorialActive)
        TutorialManager::Instance->CompleteTutorial(tutorial);
}

void BoosterButton::LogWithMode(const std::string& event) {
    // With no level model at hand, the event is logged under GameMode::Progress.
    const auto* level = GameStateManager::Instance ? GameStateManager::Instance->GetLevelModel().get() : nullptr;
    if (LogManager::Instance)
        LogManager::Instance->Log(event, LogParameter("GameMode", GameModeName(level ? level->gameMode : GameMode::Progress)));
}

void BoosterButton::ToShop(const std::string& event) {
    LogWithMode(event);
    if (showShop) {
        showShop();
    } else {
        Log::Info("[" + node().name() + "] The shop is not part of this build yet");
    }
}

void BoosterButton::CheckEvent(bool fromLeft) {
    DataManager* data = DataManager::Instance;
    if (!data || !WeeklyEventManager::Instance || !WeeklyEventManager::Instance->IsActive(WeeklyEventType::HintUse))
        return;
    // The stored count: a gem still flying is already owned, and the cap counts it.
    if (data->dataModel->GetInventoryValue(InventoryType::Gem) >= GameConfig::HINT_USE_EVENT_GIFT3) return;
    // The gem is committed now and submitted when its flight ends, which is why the callback holds
    // on to the committed entry. Without a TweenManager there is no flight, and it is submitted at
    // once.
    auto gem = data->CommitToInventory(InventoryData(InventoryType::Gem, 1));
    if (!TweenManager::Instance) {
        data->SubmitToInventory(gem);
        return;
    }
    TweenManager::Instance->CreateGemTween(node().position(), fromLeft,
                                           [gem] { DataManager::Instance->SubmitToInventory(gem); });
}

void BoosterButton::UseHints(const HintUse& use) {
    if (SwipeInProgress()) return;
    BeginPress(use.tutorial);
    HintManager& hints = *HintManager::Instance;
    if (!hints.IsHintAvailable()) return;
    DataManager& data = *DataManager::Instance;
    InventoryData change(type(), -1);
    const char* event = use.inventoryEvent;
    if (data.GetInventoryValue(type()) <= 0) {
        if (data.GetInventoryValue(InventoryType::Coin) < coinPrice()) {
            ToShop(use.toShopEvent);
            return;
        }
        change = InventoryData(InventoryType::Coin, -coinPrice());
        event = use.coinEvent;
    }
    LogWithMode(event);
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(AudioManager::hint);
    if (use.multiple) {
        hints.ShowMultipleHint(node());
    } else {
        hints.ShowHint(node());
    }
    data.ForceAdd(change);
    if (PlayerHistory::Instance) PlayerHistory::Instance->OnHintUsed();
    if (QuestManager::Instance) QuestManager::Instance->ReportProgress(use.quest, 1);
    CheckEvent(false);
    data.UpdatePlayData();
    data.Save();
}

}  // namespace lexiloop
