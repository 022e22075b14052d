// Every dialog closes through the one drawn close icon, never a letter standing in for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/PlayRig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/QuitConfirmationUI.h"
#include "shell/popups/WelcomeGiftPopup.h"

namespace lexiloop {
namespace {

using testing::PlayRig;

TEST(CloseButton, EveryDialogUsesTheCloseIconAndNoLetterX) {
    PlayRig rig;
    std::vector<Text*> texts;
    rig.game.engine->scene().root().GetComponentsInChildren(texts, true);
    for (const Text* text : texts) {
        // The word collection's letter keys spell the alphabet, X among them; they close nothing.
        if (text->node().parent() && text->node().parent()->name() == "LetterKey") continue;
        const std::string plain = text->PlainText();
        EXPECT_TRUE(plain != "X" && plain != "x" && plain != "\u00D7" && plain != "\u2715")
            << text->node().name() << " under " << (text->node().parent() ? text->node().parent()->name() : "");
    }
    const PopupManager& popups = *PopupManager::Instance;
    for (const Button* close : {popups.welcomeGiftPopup->backButton, popups.quitConfirmationUI->backButton}) {
        ASSERT_NE(close, nullptr);
        const auto* icon = dynamic_cast<const Image*>(close->targetGraphic);
        ASSERT_NE(icon, nullptr) << close->node().name();
        EXPECT_TRUE(static_cast<bool>(icon->texture)) << close->node().name() << " draws no icon";
    }
}

}  // namespace
}  // namespace lexiloop
