#include "app/TapTargets.h"

#include <type_traits>

#include "app/Game.h"
#include "core/flow/GameLoader.h"
#include "features/dailygift/DailyGiftUI.h"
#include "features/dailygift/DailyGiftUIItem.h"
#include "features/dailypuzzle/DailyPuzzleCompletePopup.h"
#include "features/quests/QuestPopup.h"
#include "features/weeklyevents/CandyHud.h"
#include "features/weeklyevents/FlowerHud.h"
#include "features/weeklyevents/GemHud.h"
#include "features/quests/QuestPopupItem.h"
#include "features/weeklyevents/EventCompletePopup.h"
#include "features/weeklyevents/HintUseEventPopup.h"
#include "features/weeklyevents/LevelFinishEventPopup.h"
#include "features/weeklyevents/WordFindEventPopup.h"
#include "play/GameUI.h"
#include "play/boosters/BoosterButton.h"
#include "play/boosters/DartManager.h"
#include "play/boosters/OtherWordsButton.h"
#include "play/boosters/OtherWordsUI.h"
#include "play/boosters/ShareHelpButton.h"
#include "play/boosters/ShareHelpPopup.h"
#include "play/results/ResultsUI.h"
#include "shell/popups/ErrorPopup.h"
#include "shell/popups/MarketingIntroPopup.h"
#include "shell/popups/MarketingOutroPopup.h"
#include "shell/popups/QuitConfirmationUI.h"
#include "shell/popups/CloudSignInPopup.h"
#include "shell/popups/NoticePopup.h"
#include "shell/popups/SaveFailedPopup.h"
#include "shell/popups/SavedGameBehindPopup.h"
#include "shell/popups/SavedGameNoticePopup.h"
#include "shell/popups/WelcomeGiftPopup.h"
#include "shell/chapters/ChaptersUI.h"
#include "shell/chapters/ChaptersUIItem.h"
#include "shell/chapters/ChaptersUILevelSetItem.h"
#include "shell/chapters/LevelSetDetailUI.h"
#include "shell/settings/CustomToggle.h"
#include "shell/settings/RatePopup.h"
#include "shell/settings/SettingsUI.h"
#include "platform/store/IapButton.h"
#include "platform/store/SandboxPurchaseSheet.h"
#include "shop/CoinHud.h"
#include "shop/OfferItem.h"
#include "shop/PaymentFailUI.h"
#include "shop/PaymentSuccessfulUI.h"
#include "shop/ShopItem.h"
#include "shop/ShopUI.h"
#include "platform/ads/TestAdScreen.h"
#include "shop/RewardedAdPopup.h"
#include "shop/OfferPopup.h"

namespace lexiloop {
namespace {

using Resolve = std::function<TapTargets::Target(Game&)>;

// A null button is accepted on purpose: it tells the caller of Find that the name is known but its
// button is not there now. The popup stays null for buttons that are not in a popup, and aim keeps
// its default unless Beside changes it.
TapTargets::Target Widget(Button* button, const Popup* popup = nullptr) {
    TapTargets::Target target;
    target.button = button;
    target.popup = popup;
    return target;
}

// The loader is looked up under the scene root on each call, so no pointer to it outlives the
// loading scene. Null when no GameLoader is found.
LoadingScreen* Loading(Game& game) {
    auto* loader = game.engine->scene().root().GetComponentInChildren<GameLoader>(true);
    return loader ? &loader->screen() : nullptr;
}

// The member pointer is fixed when the table is built, but the controller is read from the game
// only when the lambda runs. The same entry thus answers before the home screen exists (null
// button) and after it is made again.
Resolve Intro(Button* IntroSceneController::*field) {
    return [field](Game& g) { return Widget(g.introSceneController ? g.introSceneController.get()->*field : nullptr); };
}
// Two steps can be missing, the play screen and its GameUI; either one gives a null button.
Resolve Bar(Button* GameUI::*field) {
    return [field](Game& g) {
        GameUI* ui = g.playScreen ? g.playScreen->gameUI : nullptr;
        return Widget(ui ? ui->*field : nullptr);
    };
}
// Bar cannot serve here: GameUI holds an OtherWordsButton component, and the Button to press is
// one step further, inside it.
Resolve OtherWords() {
    return [](Game& g) {
        GameUI* ui = g.playScreen ? g.playScreen->gameUI : nullptr;
        return Widget(ui && ui->otherWordsButton ? ui->otherWordsButton->button : nullptr);
    };
}
// This component hangs from the play screen itself, not from its GameUI, so a missing GameUI does
// not matter here.
Resolve ShareHelp() {
    return [](Game& g) {
        ShareHelpButton* share = g.playScreen ? g.playScreen->shareHelpButton : nullptr;
        return Widget(share ? share->button : nullptr);
    };
}
// Same pattern as Bar, for the results panel, which the play screen owns a pointer to beside its
// GameUI. The names come from ResultsUI's fields, hence the lower-case "playButton" next to the
// home screen's "PlayButton".
Resolve Results(Button* ResultsUI::*field) {
    return [field](Game& g) {
        ResultsUI* ui = g.playScreen ? g.playScreen->resultsUI : nullptr;
        return Widget(ui ? ui->*field : nullptr);
    };
}
Resolve LoadingField(Button* LoadingScreen::*field) {
    return [field](Game& g) {
        LoadingScreen* screen = Loading(g);
        return Widget(screen ? screen->*field : nullptr);
    };
}
// The controller's booster fields are scene nodes, not buttons, so the BoosterButton component is
// fetched from the node first. A missing controller, node or component each ends in a null button.
Resolve Booster(Node* GameSceneController::*field) {
    return [field](Game& g) {
        Node* node = g.gameSceneController ? g.gameSceneController.get()->*field : nullptr;
        auto* booster = node ? node->GetComponent<BoosterButton>() : nullptr;
        return Widget(booster ? booster->button : nullptr);
    };
}
// The four buttons of each weekly event popup, named "<Popup>.<button>".
template <class P>
void AddEventPopup(std::vector<std::pair<std::string, Resolve>>& table, const std::string& name,
                   P* PopupManager::*popup) {
    // The four fields are declared in WeeklyEventPopup, the common base, so one list of base
    // member pointers serves each popup type P. With the name "HintUseEventPopup" the first round
    // adds "HintUseEventPopup.backButton".
    for (const auto& entry : {std::pair{"backButton", &WeeklyEventPopup::backButton},
                              std::pair{"playButton", &WeeklyEventPopup::playButton},
                              std::pair{"claimButton", &WeeklyEventPopup::claimButton},
                              std::pair{"okButton", &WeeklyEventPopup::okButton}}) {
        // Copied out of the loop entry because the lambda stored in the table outlives this loop
        // and its list.
        Button* WeeklyEventPopup::*button = entry.second;
        table.emplace_back(name + "." + entry.first, [popup, button](Game& g) {
            // The popup manager itself has to exist when a popup name is resolved; what is checked
            // for null is the popup's slot in it. The popup goes into the Target along with the
            // button, so the caller knows which popup the press is meant for.
            P* p = g.popupManager.get()->*popup;
            return Widget(p ? p->*button : nullptr, p);
        });
    }
}

// The field may be a base class's: only the popup's slot names P.
template <class P>
Resolve PopupField(P* PopupManager::*popup, Button* std::type_identity_t<P>::*field) {
    // std::type_identity_t keeps the field out of template deduction. A button inherited from a
    // base has the type "pointer to member of the base", which would otherwise deduce a second,
    // conflicting P; this way it converts to a member pointer of P.
    return [popup, field](Game& g) {
        P* p = g.popupManager.get()->*popup;
        return Widget(p ? p->*field : nullptr, p);
    };
}

// A press on the dimmed area near the screen's bottom, below any panel it surrounds.
Resolve Beside(Resolve resolve) {
    // Wraps another resolver and replaces just the aim: centred across, 3% up from the bottom
    // edge. Button and popup pass through unchanged, a null button included. Without this, a press
    // at the default aim could land on the panel lying over the outside button.
    return [resolve](Game& g) {
        TapTargets::Target target = resolve(g);
        target.aim = {0.5f, 0.03f};
        return target;
    };
}

// Stars are counted from 1 and starButtons from 0, so star 5 reads index 4. The argument must be
// at least 1 and no more than the number of buttons; the table passes 1 to 5.
Resolve RateStar(int star) {
    return [star](Game& g) {
        RatePopup* rate = g.popupManager->ratePopup;
        return Widget(rate ? rate->starButtons[static_cast<std::size_t>(star - 1)] : nullptr, rate);
    };
}

// A switch is pressed on the face it shows (its on or its off button).
Resolve SettingsSwitch(CustomToggle* SettingsUI::*toggle) {
    // IsOn is read at each lookup, so the same name can give a different button after the switch
    // has changed. Resolve the name again before each press instead of keeping the Target. When
    // the settings are built but the toggle is not, the button is null and the popup is still
    // reported.
    return [toggle](Game& g) {
        SettingsUI* settings = g.popupManager->settingsUI;
        CustomToggle* t = settings ? settings->*toggle : nullptr;
        return Widget(t ? (t->IsOn() ? t->OnButton : t->OffButton) : nullptr, settings);
    };
}

// The coin counter of the screen on show: home, play or results.
TapTargets::Target VisibleCoinHud(Game& g) {
    // More than one of these counters can exist at the same time, so existing is not enough to
    // pick one. Pointers may enter the list as null; the loop below sorts them out.
    std::vector<CoinHud*> counters;
    if (g.introSceneController) counters.push_back(g.introSceneController->CoinHud);
    if (g.playScreen && g.playScreen->gameUI) counters.push_back(g.playScreen->gameUI->coinHud);
    if (g.playScreen && g.playScreen->resultsUI) counters.push_back(g.playScreen->resultsUI->coinHud);
    // The first active counter wins, in the order home, play, results. With none active the name
    // resolves to a null button.
    for (CoinHud* hud : counters)
        if (hud && hud->isActiveAndEnabled()) return Widget(hud->shopButton);
    return Widget(nullptr);
}

// A pack's or bundle's buy button in the shop, by its product id.
Resolve ShopPack(std::string productId) {
    // The id is captured by value because the resolver stays in the static table long after the
    // caller's string is gone. Coin packs are searched before bundles, and the first item with the
    // id is taken.
    return [productId](Game& g) {
        ShopUI* shop = g.popupManager->shopUI;
        // Without a shop the Target carries no popup; with a shop that lacks the product, the last
        // return reports the shop with a null button. The two cases can be told apart by the
        // popup.
        if (!shop) return Widget(nullptr);
        for (ShopItem* item : shop->shopItems)
            if (item->iapButton->productId == productId) return Widget(item->iapButton->button(), shop);
        for (OfferItem* item : shop->offerItems)
            if (item->iapButton->productId == productId) return Widget(item->iapButton->button(), shop);
        return Widget(nullptr, shop);
    };
}

// The purchase sheet belongs to the store, not to the popup manager, so its Target names no popup.
// A game without a store, or a store with no sheet, gives a null button.
Resolve Sheet(Button* SandboxPurchaseSheet::*field) {
    return [field](Game& g) {
        SandboxPurchaseSheet* sheet = g.store ? g.store->sheet() : nullptr;
        return Widget(sheet ? sheet->*field : nullptr);
    };
}

// Searched for in the scene at each call, since the game keeps no pointer to the ad screen that
// could be used here.
Resolve TestAd(Button* TestAdScreen::*field) {
    return [field](Game& g) {
        auto* ad = g.engine->scene().root().GetComponentInChildren<TestAdScreen>(false);
        return Widget(ad ? ad->*field : nullptr);
    };
}

// PopupField takes a Button field, but this button is reached through the popup's iapButton and
// its button() call. The function already has the signature of a Resolve, so it goes into the
// table by its bare name, as VisibleCoinHud does.
TapTargets::Target OfferBuyButton(Game& g) {
    SpecialOfferPopup* popup = g.popupManager->specialOfferPopup;
    return Widget(popup ? popup->iapButton->button() : nullptr, popup);
}

const std::vector<std::pair<std::string, Resolve>>& Table() {
    static const std::vector<std::pair<std::string, Resolve>> table = [] {
        std::vector<std::pair<std::string, Resolve>> t = {
        {"PlayButton", Intro(&IntroSceneController::PlayButton)},
        {"DailyPuzzleButton", Intro(&IntroSceneController::DailyPuzzleButton)},
        {"WeeklyEventButton", Intro(&IntroSceneController::WeeklyEventButton)},
        {"SettingsButton", Intro(&IntroSceneController::SettingsButton)},
        {"ChaptersButton", Intro(&IntroSceneController::ChaptersButton)},
        {"SpecialOfferButton", Intro(&IntroSceneController::SpecialOfferButton)},
        {"QuestButton", Intro(&IntroSceneController::QuestButton)},
        {"BackButton", Bar(&GameUI::BackButton)},
        {"ShuffleButton", Bar(&GameUI::ShuffleButton)},
        {"HintButton", Booster(&GameSceneController::HintButton)},
        {"MultipleHintButton", Booster(&GameSceneController::MultipleHintButton)},
        {"DartButton", Booster(&GameSceneController::DartButton)},
        {"DartCancelButton", [](Game& g) { return Widget(g.dartManager ? g.dartManager->dartCancelButton : nullptr); }},
        {"OtherWordsButton", OtherWords()},
        {"ShareHelpButton", ShareHelp()},
        {"playButton", Results(&ResultsUI::playButton)},
        {"returnButton", Results(&ResultsUI::returnButton)},
        {"homeButton", Results(&ResultsUI::homeButton)},
        {"rewardClaimButton", Results(&ResultsUI::rewardClaimButton)},
        {"retryButton", LoadingField(&LoadingScreen::retryButton)},
        {"quitButton", LoadingField(&LoadingScreen::quitButton)},
        {"internetRequiredUICloseButton", LoadingField(&LoadingScreen::internetRequiredUICloseButton)},
        {"QuitConfirmationUI.YesButton", PopupField(&PopupManager::quitConfirmationUI, &QuitConfirmationUI::YesButton)},
        {"QuitConfirmationUI.NoButton", PopupField(&PopupManager::quitConfirmationUI, &QuitConfirmationUI::NoButton)},
        {"QuitConfirmationUI.backButton",
         PopupField(&PopupManager::quitConfirmationUI, &QuitConfirmationUI::backButton)},
        {"ErrorPopup.okButton", PopupField(&PopupManager::errorPopup, &ErrorPopup::okButton)},
        {"SavedGameNoticePopup.okButton", PopupField(&PopupManager::savedGameNoticePopup, &SavedGameNoticePopup::okButton)},
        {"SaveFailedPopup.okButton", PopupField(&PopupManager::saveFailedPopup, &SaveFailedPopup::okButton)},
        {"NoticePopup.okButton", PopupField(&PopupManager::noticePopup, &NoticePopup::okButton)},
        {"NoticePopup.closeButton", PopupField(&PopupManager::noticePopup, &NoticePopup::closeButton)},
        {"SavedGameBehindPopup.restoreButton",
         PopupField(&PopupManager::savedGameBehindPopup, &SavedGameBehindPopup::restoreButton)},
        {"SavedGameBehindPopup.keepButton", PopupField(&PopupManager::savedGameBehindPopup, &SavedGameBehindPopup::keepButton)},
        {"CloudSignInPopup.nameField", PopupField(&PopupManager::cloudSignInPopup, &CloudSignInPopup::nameField)},
        {"CloudSignInPopup.passwordField", PopupField(&PopupManager::cloudSignInPopup, &CloudSignInPopup::passwordField)},
        {"CloudSignInPopup.signInButton", PopupField(&PopupManager::cloudSignInPopup, &CloudSignInPopup::signInButton)},
        {"CloudSignInPopup.cancelButton", PopupField(&PopupManager::cloudSignInPopup, &CloudSignInPopup::cancelButton)},
        {"WelcomeGiftPopup.claimButton", PopupField(&PopupManager::welcomeGiftPopup, &WelcomeGiftPopup::claimButton)},
        {"WelcomeGiftPopup.backButton", PopupField(&PopupManager::welcomeGiftPopup, &WelcomeGiftPopup::backButton)},
        {"MarketingIntroPopup.closeButton",
         PopupField(&PopupManager::popupMarketingIntro, &MarketingIntroPopup::closeButton)},
        {"MarketingIntroPopup.aboutButton",
         PopupField(&PopupManager::popupMarketingIntro, &MarketingIntroPopup::aboutButton)},
        {"MarketingOutroPopup.okButton", PopupField(&PopupManager::popupMarketingOutro, &MarketingOutroPopup::okButton)},
        {"OtherWordsUI.backButton", PopupField(&PopupManager::otherWordsUI, &OtherWordsUI::backButton)},
        {"OtherWordsUI.outsideButton", Beside(PopupField(&PopupManager::otherWordsUI, &OtherWordsUI::outsideButton))},
        {"ShareHelpPopup.CloseButton", PopupField(&PopupManager::shareHelpPopup, &ShareHelpPopup::CloseButton)},
        {"ShareHelpPopup.ShareButton", PopupField(&PopupManager::shareHelpPopup, &ShareHelpPopup::ShareButton)},
        {"CoinHud", VisibleCoinHud},
        {"ShopUI.backButton", PopupField(&PopupManager::shopUI, &ShopUI::backButton)},
        {"StoreSheet.buyButton", Sheet(&SandboxPurchaseSheet::buyButton)},
        {"StoreSheet.cancelButton", Sheet(&SandboxPurchaseSheet::cancelButton)},
        {"PaymentSuccessfulUI.backButton",
         PopupField(&PopupManager::paymentSuccessfulUI, &PaymentSuccessfulUI::backButton)},
        {"PaymentFailUI.okButton", PopupField(&PopupManager::paymentFailUI, &PaymentFailUI::okButton)},
        {"PaymentFailUI.backButton", PopupField(&PopupManager::paymentFailUI, &PaymentFailUI::backButton)},
        {"RewardedAdPopup.watchButton", PopupField(&PopupManager::rewardedAdPopup, &RewardedAdPopup::watchButton)},
        {"RewardedAdPopup.closeButton", PopupField(&PopupManager::rewardedAdPopup, &RewardedAdPopup::closeButton)},
        {"TestAd.skipButton", TestAd(&TestAdScreen::skipButton)},
        {"TestAd.closeButton", TestAd(&TestAdScreen::closeButton)},
        {"SpecialOfferPopup.IapButton", OfferBuyButton},
        {"SpecialOfferPopup.backButton", PopupField(&PopupManager::specialOfferPopup, &SpecialOfferPopup::backButton)},
        {"ChaptersUI.backButton", PopupField(&PopupManager::chaptersUI, &ChaptersUI::backButton)},
        {"LevelSetDetailUI.backButton", PopupField(&PopupManager::levelSetDetailUI, &LevelSetDetailUI::backButton)},
        {"RatePopup.closeButton", PopupField(&PopupManager::ratePopup, &RatePopup::closeButton)},
        {"RatePopup.rateButton", PopupField(&PopupManager::ratePopup, &RatePopup::rateButton)},
        {"RatePopup.star1Button", RateStar(1)},
        {"RatePopup.star2Button", RateStar(2)},
        {"RatePopup.star3Button", RateStar(3)},
        {"RatePopup.star4Button", RateStar(4)},
        {"RatePopup.star5Button", RateStar(5)},
        {"SettingsUI.backButton", PopupField(&PopupManager::settingsUI, &SettingsUI::backButton)},
        {"SettingsUI.supportButton", PopupField(&PopupManager::settingsUI, &SettingsUI::supportButton)},
        {"SettingsUI.privacyPolicyButton", PopupField(&PopupManager::settingsUI, &SettingsUI::privacyPolicyButton)},
        {"SettingsUI.termsButton", PopupField(&PopupManager::settingsUI, &SettingsUI::termsButton)},
        {"SettingsUI.userIdButton", PopupField(&PopupManager::settingsUI, &SettingsUI::userIdButton)},
        {"SettingsUI.googlePlaySignInButton",
         PopupField(&PopupManager::settingsUI, &SettingsUI::googlePlaySignInButton)},
        {"SettingsUI.soundToggle", SettingsSwitch(&SettingsUI::soundToggle)},
        {"SettingsUI.musicToggle", SettingsSwitch(&SettingsUI::musicToggle)},
        {"SettingsUI.ambientToggle", SettingsSwitch(&SettingsUI::ambientToggle)},
        {"SettingsUI.notificationsToggle", SettingsSwitch(&SettingsUI::notificationsToggle)},
        {"SettingsUI.darkModeToggle", SettingsSwitch(&SettingsUI::darkModeToggle)},
        {"SettingsUI.contrastModeToggle", SettingsSwitch(&SettingsUI::contrastModeToggle)},
        {"EventCompletePopup.backButton", PopupField(&PopupManager::eventCompletePopup, &EventCompletePopup::backButton)},
        {"EventCompletePopup.outsideButton",
         Beside(PopupField(&PopupManager::eventCompletePopup, &EventCompletePopup::outsideButton))},
        {"DailyGiftUI.claimButton", PopupField(&PopupManager::dailyGiftUI, &DailyGiftUI::claimButton)},
        {"DailyGiftUI.closeButton", PopupField(&PopupManager::dailyGiftUI, &DailyGiftUI::closeButton)},
        {"DailyPuzzleCompletePopup.backButton",
         PopupField(&PopupManager::dailyPuzzleCompletePopup, &DailyPuzzleCompletePopup::backButton)},
        {"DailyPuzzleCompletePopup.outsideButton",
         Beside(PopupField(&PopupManager::dailyPuzzleCompletePopup, &DailyPuzzleCompletePopup::outsideButton))},
        };
        for (const std::string& id : ShopUI::CoinPackIds()) t.emplace_back(id, ShopPack(id));
        for (const auto& bundle : ShopUI::BundleIdsAndTitles()) t.emplace_back(bundle.first, ShopPack(bundle.first));
        // The running event's counter on the play screen.
        t.emplace_back("GemHud", [](Game& g) { return Widget(g.playScreen ? g.playScreen->gemHud->button : nullptr); });
        t.emplace_back("CandyHud", [](Game& g) { return Widget(g.playScreen ? g.playScreen->candyHud->button : nullptr); });
        t.emplace_back("FlowerHud",
                          [](Game& g) { return Widget(g.playScreen ? g.playScreen->flowerHud->button : nullptr); });
        t.emplace_back("QuestPopup.backButton", PopupField(&PopupManager::questPopup, &QuestPopup::backButton));
        // The rows of the list, top first.
        for (size_t i = 0; i < 12; ++i)
            t.emplace_back("QuestPopup.items." + std::to_string(i) + ".claimButton", [i](Game& g) {
                QuestPopup* popup = g.popupManager->questPopup;
                const bool made = popup && i < popup->items.size();
                return Widget(made ? popup->items[i]->claimButton : nullptr, popup);
            });
        for (size_t i = 0; i < 3; ++i)
            t.emplace_back("DailyGiftUI.giftboxes." + std::to_string(i), [i](Game& g) {
                DailyGiftUI* popup = g.popupManager->dailyGiftUI;
                const bool made = popup && i < popup->giftboxes.size();
                return Widget(made ? popup->giftboxes[i]->button : nullptr, popup);
            });
        AddEventPopup(t, "WordFindEventPopup", &PopupManager::wordFindEventPopup);
        AddEventPopup(t, "LevelFinishEventPopup", &PopupManager::levelFinishEventPopup);
        AddEventPopup(t, "HintUseEventPopup", &PopupManager::hintUseEventPopup);
        return t;
    }();
    return table;
}

// Buttons made per item, named by a number after the prefix: a chapter list's set card by the
// set's first level ("ChaptersUI.levelSet.11"), a set's level button by its level
// ("LevelSetDetailUI.level.3"). Only items built now (in view) resolve.
using ResolveNumbered = std::function<TapTargets::Target(Game&, int)>;

// The number has to be the set's first level exactly. For a set that starts at level 11, 11 finds
// the card and 12 finds nothing, even if level 12 belongs to that set. Cards are grouped in rows,
// hence the two loops.
TapTargets::Target SetCard(Game& g, int startLevelNo) {
    ChaptersUI* chapters = g.popupManager->chaptersUI;
    if (!chapters) return {};
    for (ChaptersUIItem* row : chapters->items)
        for (ChaptersUILevelSetItem* card : row->levelSetItems)
            if (card->_levelSetData.startLevelNo == startLevelNo) return Widget(card->button, chapters);
    // The list exists but has no such card built: the popup is reported with a null button, unlike
    // the empty Target returned when there is no list at all.
    return Widget(nullptr, chapters);
}

// The detail view uses the same item class as the chapter list, but its items lie in one flat list
// and are told apart by _levelNo, not by the set's first level.
TapTargets::Target LevelButton(Game& g, int levelNo) {
    LevelSetDetailUI* detail = g.popupManager->levelSetDetailUI;
    if (!detail) return {};
    for (ChaptersUILevelSetItem* item : detail->items)
        if (item->_levelNo == levelNo) return Widget(item->button, detail);
    return Widget(nullptr, detail);
}

// Each prefix ends with the dot, so what follows it must be the number alone. Find stops at the
// first prefix that fits, so a new one must not begin with another entry's prefix.
const std::vector<std::pair<std::string, ResolveNumbered>>& NumberedTable() {
    static const std::vector<std::pair<std::string, ResolveNumbered>> table = {
        {"ChaptersUI.levelSet.", SetCard},
        {"LevelSetDetailUI.level.", LevelButton},
    };
    return table;
}

}  // namespace

// Two outcomes need checking by the caller: nullopt for a name that is unknown or has a malformed
// number, and a Target whose button is null. The pointers in a Target belong to the game's
// screens, so use it before the game moves on.
std::optional<TapTargets::Target> TapTargets::Find(Game& game, const std::string& name) {
    for (const auto& [key, resolve] : Table())
        if (key == name) return resolve(game);
    for (const auto& [prefix, resolve] : NumberedTable()) {
        if (!name.starts_with(prefix)) continue;
        const std::string digits = name.substr(prefix.size());
        // Checked before std::stoi, which throws on text without a number and would accept "+3" or
        // "3x". At most six digits keeps the value at 999999 or below, well inside int.
        // "ChaptersUI.levelSet.11" leaves "11" and passes; leading zeros pass too, so "011" also
        // means 11.
        if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return resolve(game, std::stoi(digits));
    }
    return std::nullopt;
}

// Lists what can be asked for, not what is on screen now. A numbered entry is shown with a
// placeholder, as in "LevelSetDetailUI.level.N"; that text itself is not a valid name, since Find
// wants digits in place of the N.
std::vector<std::string> TapTargets::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Table()) names.push_back(entry.first);
    for (const auto& entry : NumberedTable()) names.push_back(entry.first + "N");
    return names;
}

}  // namespace lexiloop
