/*
 * Runs a two-field sign-in form that handles its own text input. Update appends typed text to the
 * focused string, and Refresh redraws both fields from name_, password_ and focus_. Return or the
 * button leads to OnSignInClick, which passes the pair to signIn and holds busy_ until the answer
 * comes. The name is kept between showings, while the password is cleared when the popup opens,
 * when it closes and when it is sent.
 */
#include "shell/popups/CloudSignInPopup.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/render/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

void CloudSignInPopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 1060);
    DialogPanel::AddText(panel, "Cloud account", 64, {0, 420}, {800, 90}, true);
    DialogPanel::AddText(panel, "Your game follows you to every computer signed in to it.", 34, {0, 320}, {780, 100},
                         false);
    // Builds a field as a button with an empty label and a separate text on top of it. The text
    // pointer is taken by reference, so the call fills the member that Refresh writes to later.
    auto field = [&](const char* name, float y, Text*& text) -> Button& {
        Button& b = DialogPanel::AddButton(panel, name, "", {0, y}, {720, 120}, true);
        // A field reads as a place to type: a light face rather than a button's colour.
        if (auto* face = b.node().GetComponent<Image>()) face->color = Color::FromBytes(0xEC, 0xE4, 0xD8);
        text = &DialogPanel::AddText(b.node(), "", 44, {0, 0}, {680, 110}, false);
        return b;
    };
    nameField = &field("NameField", 170, nameText);
    passwordField = &field("PasswordField", 20, passwordText);
    messageText = &DialogPanel::AddText(panel, "", 34, {0, -130}, {780, 140}, false);
    signInButton = &DialogPanel::AddButton(panel, "SignInButton", "SIGN IN", {-200, -380}, {340, 130}, true);
    cancelButton = &DialogPanel::AddButton(panel, "CancelButton", "CANCEL", {200, -380}, {340, 130}, false);
}

void CloudSignInPopup::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    password_.clear();
    busy_ = false;
    nameField->AddListener([this] { Focus(0); });
    passwordField->AddListener([this] { Focus(1); });
    signInButton->AddListener([this] { OnSignInClick(); });
    HideOnClick(*cancelButton);
    const std::string as = connectedAs ? connectedAs() : std::string();
    messageText->text = as.empty() ? "Enter your player name and password. A new name makes a new account."
                                   : "Connected as " + as + ".";
    // With a name left from an earlier showing, typing starts at the password. Focus also redraws
    // the fields, so the cleared password disappears from view.
    Focus(name_.empty() ? 0 : 1);
}

void CloudSignInPopup::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    for (Button* b : {nameField, passwordField, signInButton, cancelButton}) b->RemoveAllListeners();
    password_.clear();
    // Clearing the string does not touch the widget, so without this the old row of asterisks
    // would stay in it.
    Refresh();
}

void CloudSignInPopup::Focus(int field) {
    focus_ = field;
    Refresh();
}

// The hint shows only in an empty field without focus, and the caret only in the one with it. An
// empty focused name shows "|", an empty unfocused one "player name", and a focused password of
// "abc" shows "***|".
void CloudSignInPopup::Refresh() {
    const char* caret = "|";
    nameText->text = (name_.empty() && focus_ != 0 ? std::string("player name") : name_) + (focus_ == 0 ? caret : "");
    passwordText->text = (password_.empty() && focus_ != 1 ? std::string("password") : std::string(password_.size(), '*')) +
                         (focus_ == 1 ? caret : "");
}

void CloudSignInPopup::Update(float) {
    PopupManager* popups = PopupManager::Instance;
    // Keys are ignored while a sign-in is running, so the pair cannot change under it, and while
    // another popup is the active one.
    if (busy_ || !popups || popups->GetActivePopup() != this) return;
    const Input& input = engine().input();
    // Bound once per frame, so text that arrives in the same frame as Return still goes to the
    // field that had the focus before.
    std::string& target = focus_ == 0 ? name_ : password_;
    bool typedSpace = false;
    for (const std::string& piece : input.typedText()) {
        typedSpace = typedSpace || piece == " ";
        // MAX_FIELD counts bytes, and a piece that does not fit is dropped whole, never cut in the
        // middle of a character. At 127 bytes a two-byte piece is skipped, while a one-byte piece
        // still fits.
        if (target.size() + piece.size() <= MAX_FIELD) target += piece;
    }
    // The headless driver sends a space as the key alone; a window sends both.
    if (input.GetKeyDown(Key::Space) && !typedSpace && target.size() < MAX_FIELD) target += ' ';
    if (input.GetKeyDown(Key::Backspace) && !target.empty()) {
        // One whole UTF-8 character.
        std::size_t cut = target.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(target[cut]) & 0xC0) == 0x80) --cut;
        // Continuation bytes have the bits 10xxxxxx. For an "é", stored as C3 A9, cut starts on A9
        // and steps back to C3, so both bytes go.
        target.erase(cut);
    }
    if (input.GetKeyDown(Key::Return)) {
        if (focus_ == 0) {
            focus_ = 1;
        } else {
            OnSignInClick();
        }
    }
    Refresh();
}

void CloudSignInPopup::OnSignInClick() {
    if (busy_ || !signIn) return;
    if (connectedAs && !connectedAs().empty()) return;
    if (name_.empty() || password_.empty()) {
        messageText->text = "Enter your player name and password.";
        return;
    }
    // Set before signIn is called, so that a callback which runs at once still leaves it false.
    busy_ = true;
    messageText->text = "Signing in...";
    // Empties the member before the request goes out. After a failed attempt the password has to
    // be typed again, while the name stays.
    const std::string password = std::exchange(password_, std::string());
    Refresh();
    // The callback holds a bare this pointer, so the popup has to exist until it has run.
    signIn(name_, password, [this](bool connected, const std::string& reason) {
        busy_ = false;
        if (!connected) {
            messageText->text = reason.empty() ? "The sign-in did not go through." : reason;
            return;
        }
        if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*this, [] {});
    });
}

}  // namespace lexiloop
