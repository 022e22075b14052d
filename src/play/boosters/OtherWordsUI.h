#pragma once

#include <vector>

#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class OtherWordUIItem;
class RectTransform;
class ScrollRect;
class Text;

// The list of the current level's extra words found so far, in level order, over the play
// screen. Rebuilt from the level model each time it opens and emptied when it has closed; its
// rows come from the engine's pool. The back button and a tap beside the panel close it.
class OtherWordsUI : public Popup {
public:
    static constexpr int COLUMNS = 2;

    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;
    void OnPopupHidden() override;
    void OnBackButtonClick();
    void ClearItems();

    Button* backButton = nullptr;
    Button* outsideButton = nullptr;
    Node* itemContainer = nullptr;
    ScrollRect* scrollRect = nullptr;
    // Shown instead of the list while no extra word has been found.
    Text* emptyText = nullptr;
    Text* infoText = nullptr;
    std::vector<OtherWordUIItem*> items;
    Node* panel = nullptr;
    RectTransform* viewport = nullptr;

protected:
    void Awake() override;
};

}  // namespace lexiloop
