#include "shell/popups/HelpKeyHandler.h"

#include "core/flow/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "shell/popups/MarketingIntroPopup.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

const char* const HelpKeyHandler::HOW_TO_PLAY_TITLE = "HOW TO PLAY";
const char* const HelpKeyHandler::HOW_TO_PLAY =
    "Drag across the letters of the wheel and let go to send a word. Or type it: Enter sends it, "
    "Backspace takes the last letter back.\n\n"
    "A word of the board reveals its tiles. Any other real word is an extra word and pays a coin "
    "at the end of the level.\n\n"
    "Stuck? Shuffle the wheel to see the letters anew.\n\n"
    "Escape closes a dialog or takes you back from a level.";

void HelpKeyHandler::Update(float) {
    const Input& input = engine().input();
    bool pressed = input.GetKeyDown(Key::F1);
    // The question mark is read as typed text and not as a key, since the key that makes it
    // depends on the keyboard layout.
    for (const std::string& piece : input.typedText()) pressed = pressed || piece == "?";
    if (pressed && !input.IsPrimaryHeld()) OnHelpKey();
}

void HelpKeyHandler::OnHelpKey() {
    PopupManager* popups = PopupManager::Instance;
    GameStateManager* flow = GameStateManager::Instance;
    if (!popups || !popups->popupMarketingIntro || popups->IsAnyPopupVisible() || !flow) return;
    const GameState state = flow->GetState();
    if (state != GameState::Intro && state != GameState::Playing) return;
    popups->popupMarketingIntro->SetTitle(HOW_TO_PLAY_TITLE);
    popups->popupMarketingIntro->Init(HOW_TO_PLAY);
    popups->AnimateShowPopup(*popups->popupMarketingIntro, [] {});
}

}  // namespace lexiloop
