#include "shell/settings/SettingsUI.h"

#include <string>
#include <utility>

#include "core/data/SignInDataCarryOver.h"
#include "core/flow/GameStateManager.h"
#include "platform/engine/Node.h"
#include "platform/render/Color.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/PlayWidgets.h"
#include "services/cloud/FirebaseAuthManager.h"
#include "services/notifications/NotificationManager.h"
#include "services/utils/PathLines.h"
#include "services/utils/Utils.h"
#include "shell/audio/AmbientSoundManager.h"
#include "shell/audio/MusicManager.h"
#include "shell/background/BackgroundController.h"
#include "shell/background/DarkModeShade.h"
#include "shell/popups/CloudSignInPopup.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/NoticePopup.h"
#include "shell/popups/PopupManager.h"
#include "shell/settings/CustomToggle.h"
#include "shell/settings/LinkConfig.h"
#include "shell/settings/LinkOpener.h"
#include "shell/settings/SupportRedirect.h"

namespace lexiloop {

namespace {

const Color SOFT_INK = Color::FromBytes(0x7A, 0x70, 0x8A);
const Color ROW = Color::FromBytes(0xF1, 0xEA, 0xDF);
// The soft lines on the dimmed rows of dark mode, still 4.5:1.
const Color SOFT_INK_DARK = Color::FromBytes(0x4E, 0x45, 0x60);
const Color LINK = Color::FromBytes(0x5B, 0x8D, 0xD6);
const Color SIGNED_IN = {0.55f, 0.8f, 0.2f, 1};

constexpr const char* COPY_HINT = "YOUR USER ID - TAP TO COPY";
constexpr float PANEL_HEIGHT = 1560;
// Centre of the first row; the others follow 118 units apart, which leaves 14 between rows 104
// high. The sixth lies at 500 - 590 = -90.
constexpr float ROW_TOP = 500;
constexpr float ROW_STEP = 118;

// These values are the second half of the callback keys. OnPopupBeginHide counts through them from
// SoundSwitch upwards, so their order must match its list of toggles.
enum Switch { SoundSwitch, MusicSwitch, AmbientSwitch, NotificationsSwitch, DarkModeSwitch, ContrastSwitch };

// A row of the panel: the icon, the name and the switch at the right.
CustomToggle* SwitchRow(Node& panel, const char* name, const char* label, const char* icon, float y) {
    Node* row = PlayWidgets::Block(&panel, std::string(name) + "Row", {0, y}, {780, 104});
    Image* plate = PlayWidgets::Plate(row, ROW, 30);
    plate->raycastTarget = false;
    DarkModeShade::Dim(*plate);
    Node* picture = PlayWidgets::Block(row, "Icon", {-320, 0}, {78, 78});
    PlayWidgets::Icon(picture, icon, 128)->raycastTarget = false;
    Text& text = DialogPanel::AddText(*row, label, 46, {-60, 0}, {420, 80}, true);
    text.alignment = TextAlign::Left;
    return CustomToggle::Create(*row, name, {270, 0});
}

// A button 240 wide in the link colour; placed at -265, 0 and 265, three of them leave gaps of 25.
Button* LinkButton(Node& panel, const char* name, const char* label, float x, float y) {
    Button& button = DialogPanel::AddButton(panel, name, label, {x, y}, {240, 92}, true);
    button.node().GetComponent<Image>()->color = LINK;
    return &button;
}

}  // namespace

void SettingsUI::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), PANEL_HEIGHT);
    DialogPanel::AddText(panel, "SETTINGS", 72, {0, PANEL_HEIGHT / 2 - 110}, {700, 110}, true);
    backButton = &DialogPanel::AddCloseButton(panel, "BackButton", {370, PANEL_HEIGHT / 2 - 90});

    soundToggle = SwitchRow(panel, "soundToggle", "Sound", "Sound", ROW_TOP);
    musicToggle = SwitchRow(panel, "musicToggle", "Music", "Music", ROW_TOP - ROW_STEP);
    ambientToggle = SwitchRow(panel, "ambientToggle", "Ambience", "Ambient", ROW_TOP - 2 * ROW_STEP);
    notificationsToggle = SwitchRow(panel, "notificationsToggle", "Reminders", "Notifications", ROW_TOP - 3 * ROW_STEP);
    darkModeToggle = SwitchRow(panel, "darkModeToggle", "Dark mode", "DarkMode", ROW_TOP - 4 * ROW_STEP);
    contrastModeToggle = SwitchRow(panel, "contrastModeToggle", "High contrast", "Contrast", ROW_TOP - 5 * ROW_STEP);

    // The account: an icon that turns green once connected, and the state in words.
    const float accountY = ROW_TOP - 6 * ROW_STEP - 40;
    googlePlaySignInButton = &DialogPanel::AddButton(panel, "SignInButton", CONNECT, {0, accountY}, {620, 120}, true);
    Node& account = googlePlaySignInButton->node();
    googlePlaySignInButtonText = account.Find("Label")->GetComponent<Text>();
    googlePlaySignInButtonText->node().rectTransform()->Stretch({110, 0}, {0, 0});
    Node* icon = PlayWidgets::Block(&account, "Icon", {-240, 0}, {84, 84});
    googlePlayIcon = PlayWidgets::Icon(icon, "Account", 128);
    googlePlayIcon->raycastTarget = false;
    Text& accountNote = DialogPanel::AddText(panel, "Keep your progress on every computer", 34, {0, accountY - 92},
                                             {760, 50}, false);
    accountNote.color = SOFT_INK;
    DarkModeShade::Attach(accountNote, SOFT_INK_DARK);

    const float linksY = accountY - 210;
    supportButton = LinkButton(panel, "SupportButton", "SUPPORT", -265, linksY);
    privacyPolicyButton = LinkButton(panel, "PrivacyButton", "PRIVACY", 0, linksY);
    termsButton = LinkButton(panel, "TermsButton", "TERMS", 265, linksY);

    // The user id is a plate of its own: the whole of it takes the tap.
    Node* idPlate = PlayWidgets::Block(&panel, "UserIdButton", {0, linksY - 140}, {780, 110});
    DarkModeShade::Dim(*PlayWidgets::Plate(idPlate, ROW, 30));
    userIdButton = idPlate->AddComponent<Button>();
    userIdText = &DialogPanel::AddText(*idPlate, "", 30, {0, 20}, {760, 46}, true);
    userIdText->wrap = false;
    userIdHintText = &DialogPanel::AddText(*idPlate, "", 28, {0, -28}, {740, 40}, false);
    userIdHintText->color = SOFT_INK;
    DarkModeShade::Attach(*userIdHintText, SOFT_INK_DARK);
    versionText = &DialogPanel::AddText(panel, "", 32, {0, linksY - 250}, {400, 50}, false);
    versionText->color = SOFT_INK;
    DarkModeShade::Attach(*versionText, SOFT_INK_DARK);

    // Over the whole panel while an account connects; it takes every press meant for the panel.
    LoadingArea = PlayWidgets::Block(&panel, "LoadingArea", {0, 0}, {DialogPanel::WIDTH, PANEL_HEIGHT});
    PlayWidgets::Plate(LoadingArea, Color::FromBytes(0xFB, 0xF6, 0xEE, 0xE6), 48);
    DialogPanel::AddText(*LoadingArea, "Connecting...", 60, {0, 0}, {700, 100}, true);
    LoadingArea->SetActive(false);
}

bool SettingsUI::Stored(const char* key, int defaultValue) const {
    // Only a stored 1 counts as on. Without preferences every switch reads as off, even those
    // whose default is 1.
    return preferences && preferences->GetInt(key, defaultValue) == 1;
}

void SettingsUI::Store(const char* key, bool on) {
    if (preferences) preferences->SetInt(key, on ? 1 : 0);
}

void SettingsUI::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    versionText->text = std::string("v") + LEXILOOP_VERSION;
    // Read at each showing, since connecting an account may have changed the id in the meantime.
    userIdText->text = FirebaseAuthManager::Instance ? FirebaseAuthManager::Instance->GetUserId() : "";
    // Puts the hint back after an earlier tap replaced it with the result of copying.
    userIdHintText->text = COPY_HINT;
    backButton->AddListener([this] { OnBackButtonClick(); });
    supportButton->AddListener([this] { OnSupportButtonClick(); });
    privacyPolicyButton->AddListener([this] { OnPrivacyPolicyButtonClick(); });
    termsButton->AddListener([this] { OnTermsButtonClick(); });
    userIdButton->AddListener([this] { OnUserIdButtonClick(); });
    googlePlaySignInButton->AddListener([this] { OnSignInButtonClick(); });

    // This switch is only stored here; no manager is told, unlike with music and ambience.
    soundToggle->RegisterChange({this, SoundSwitch}, [this] { Store("Sound", soundToggle->IsOn()); });
    musicToggle->RegisterChange({this, MusicSwitch}, [this] {
        // Stored before the manager is checked, so the choice is kept even when there is no music
        // manager.
        Store("Music", musicToggle->IsOn());
        if (!MusicManager::Instance) return;
        if (musicToggle->IsOn()) MusicManager::Instance->TurnOn();
        else MusicManager::Instance->TurnOff();
    });
    ambientToggle->RegisterChange({this, AmbientSwitch}, [this] {
        Store("Ambient", ambientToggle->IsOn());
        if (!AmbientSoundManager::Instance) return;
        if (ambientToggle->IsOn()) AmbientSoundManager::Instance->TurnOn();
        else AmbientSoundManager::Instance->TurnOff();
    });
    notificationsToggle->RegisterChange({this, NotificationsSwitch}, [this] {
        // Showing the dialog with reminders stored as off also comes through here, by way of
        // SetOff below, so TurnOff can be called repeatedly while they are already off.
        Store("Notifications", notificationsToggle->IsOn());
        // Switched on, reminders come back as the features schedule them again.
        if (!notificationsToggle->IsOn() && NotificationManager::Instance) NotificationManager::Instance->TurnOff();
    });
    darkModeToggle->RegisterChange({this, DarkModeSwitch}, [this] {
        Store("DarkMode", darkModeToggle->IsOn());
        if (!BackgroundController::Instance) return;
        if (darkModeToggle->IsOn()) BackgroundController::Instance->SetDarkModeOn();
        else BackgroundController::Instance->SetDarkModeOff();
    });
    // Read by the level's colours at the next level start.
    contrastModeToggle->RegisterChange({this, ContrastSwitch},
                                       [this] { Store("ContrastMode", contrastModeToggle->IsOn()); });
    RefreshAccount();

    // Each switch with its preference key and the default for a key not yet stored: the first four
    // start on, dark mode and contrast off. The keys must be the same as those the callbacks above
    // pass to Store.
    const std::pair<CustomToggle*, std::pair<const char*, int>> switches[] = {
        {soundToggle, {"Sound", 1}},     {musicToggle, {"Music", 1}},       {ambientToggle, {"Ambient", 1}},
        {notificationsToggle, {"Notifications", 1}}, {darkModeToggle, {"DarkMode", 0}}, {contrastModeToggle, {"ContrastMode", 0}},
    };
    // Must come after the registrations, because SetOn and SetOff run the callbacks even when the
    // value stays the same. With no "Music" key stored, the default 1 leads to SetOn, which writes
    // 1 to the preferences and calls TurnOn on the music manager.
    for (const auto& [toggle, pref] : switches) {
        if (Stored(pref.first, pref.second)) toggle->SetOn();
        else toggle->SetOff();
    }
}

void SettingsUI::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    // A button bound in OnPopupBeginShow has to be listed here too, or its handler would be bound
    // twice at the next showing.
    for (Button* button : {backButton, supportButton, privacyPolicyButton, termsButton, userIdButton,
                           googlePlaySignInButton})
        button->RemoveAllListeners();
    // Counts along with the toggles, from 0 for sound to 5 for contrast. A toggle out of place
    // would be asked to drop a key it does not have and would keep its callback after the dialog
    // closes.
    int key = SoundSwitch;
    for (CustomToggle* toggle :
         {soundToggle, musicToggle, ambientToggle, notificationsToggle, darkModeToggle, contrastModeToggle})
        toggle->UnregisterChange({this, key++});
}

void SettingsUI::RefreshAccount() {
    // Without an auth manager the account shows as not connected.
    const bool signedIn = FirebaseAuthManager::Instance && FirebaseAuthManager::Instance->IsGooglePlayGamesAuthenticated();
    googlePlaySignInButtonText->text = signedIn ? CONNECTED : CONNECT;
    googlePlayIcon->color = signedIn ? SIGNED_IN : Color::White();
}

std::string SettingsUI::NoServerMessage() const {
    std::string text =
        "Your game can follow you to every computer through a Lexiloop cloud server of your own, for a family, a "
        "school or a club. This game has none set.\n\nStart one with scripts/cloud-server.sh, then add the line\n"
        "cloud = \"http://HOST:PORT\"\nto the file";
    text += cloudConfigFile.empty() ? std::string(" lexiloop.conf in the game's config folder")
                                    : "\n" + PathLines::Break(cloudConfigFile) + "\n";
    return text + " and start Lexiloop again.";
}

void SettingsUI::OnBackButtonClick() {
    if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*this, [] {});
}

void SettingsUI::OnSupportButtonClick() {
    const std::string id = FirebaseAuthManager::Instance ? FirebaseAuthManager::Instance->GetUserId() : "";
    SupportRedirect::Redirect("[LexiLoop] Support Request for " + id);
}

void SettingsUI::OnPrivacyPolicyButtonClick() { LinkOpener::Open(LinkConfig::PRIVACY_POLICY_URL); }

void SettingsUI::OnTermsButtonClick() { LinkOpener::Open(LinkConfig::TERMS_URL); }

void SettingsUI::OnUserIdButtonClick() {
    // The outcome takes the place of the hint and stays there until the dialog is next shown.
    const std::string id = FirebaseAuthManager::Instance ? FirebaseAuthManager::Instance->GetUserId() : "";
    // Say so when the desktop has no clipboard rather than pretend it was copied.
    userIdHintText->text = Utils::CopyToClipboard(id) ? "USER ID COPIED" : "COULD NOT COPY THE USER ID";
}

void SettingsUI::OnSignInButtonClick() {
    // On a cloud server the account is a player name and password: its dialog asks for them.
    PopupManager* popups = PopupManager::Instance;
    if (popups && popups->cloudSignInPopup && popups->cloudSignInPopup->signIn) {
        popups->AnimateShowPopup(*popups->cloudSignInPopup, [] {});
        return;
    }
    FirebaseAuthManager* auth = FirebaseAuthManager::Instance;
    if (!auth || auth->IsGooglePlayGamesAuthenticated() || !SignInDataCarryOver::Instance) return;
    if (!auth->IsOnline()) {
        NoticePopup::Tell("Offline", "Connecting needs the network. Try again once this computer is online.");
        return;
    }
    LoadingArea->SetActive(true);
    Weak<SettingsUI> self(this);
    SignInDataCarryOver::Instance->ConnectGameServices([self](bool connected) {
        SettingsUI* settings = self.Get();
        if (!settings) return;
        settings->LoadingArea->SetActive(false);
        if (!connected) {
            NoticePopup::Tell("No cloud server", settings->NoServerMessage());
            return;
        }
        settings->RefreshAccount();
        if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*settings, [] {});
        if (GameStateManager::Instance) GameStateManager::Instance->ShowIntro();
    });
}

}  // namespace lexiloop
