#pragma once

#include <vector>

#include "core/flow/LevelSetData.h"
#include "shell/chapters/BrowserFrame.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class ChaptersUILevelSetItem;
class Node;
class ScrollRect;
class Text;

// One level set's levels as numbered buttons, over the chapter list: the player's next level
// starts as a progress level, every earlier one as a repeat. Hides the game behind it.
class LevelSetDetailUI : public Popup {
public:
    static constexpr int COLUMNS = 5;

    bool HideGameOnShow() const override { return true; }
    void Init(const LevelSetData& levelSet);
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;
    void OnBackButtonClick();
    void Clear();

    Button* backButton = nullptr;
    Node* itemRoot = nullptr;
    Text* title = nullptr;
    ScrollRect* scrollRect = nullptr;
    std::vector<ChaptersUILevelSetItem*> items;

protected:
    void Awake() override;

private:
    BrowserFrame frame_;
};

}  // namespace lexiloop
