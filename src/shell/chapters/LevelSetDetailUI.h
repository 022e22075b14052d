#pragma once

#include <vector>

#include "core/flow/LevelSetData.h"
#include "shell/chapters/BrowserFrame.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class ChapterThumbnailAtlas;
class ChaptersUILevelSetItem;
class Image;
class Node;
class ScrollRect;
class Text;

// One level set over the chapter list: its picture, name and the player's progress in it above
// its levels as numbered buttons. The player's next level starts as a progress level, every
// earlier one as a repeat. Hides the game behind it.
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
    // The set's picture, its name, chapter, levels and how many of them are done.
    Image* pictureImage = nullptr;
    Text* nameText = nullptr;
    Text* chapterText = nullptr;
    Text* progressText = nullptr;
    Node* progressFill = nullptr;
    ChapterThumbnailAtlas* bgThumbnailAtlas = nullptr;

protected:
    void Awake() override;

private:
    BrowserFrame frame_;
};

}  // namespace lexiloop
