#pragma once

#include <cstddef>
#include <vector>

#include "shell/chapters/BrowserFrame.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class ChapterThumbnailAtlas;
class ChaptersUIItem;
class Node;
class ScrollRect;

// The chapter list: every chapter's row with its level-set cards, in a scroll view that opens
// at the player's own chapter. Only the rows in view are built (from the pool, returned when
// they scroll out), so it costs the same however far the player is. Hides the game behind it.
class ChaptersUI : public Popup {
public:
    bool HideGameOnShow() const override { return true; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;
    void OnBackButtonClick();
    void Clear();

    // Set by the composition root: the level sets' pictures.
    ChapterThumbnailAtlas* bgThumbnailAtlas = nullptr;

    Button* backButton = nullptr;
    Node* chapterItemRoot = nullptr;
    ScrollRect* scrollRect = nullptr;
    // The rows built now, each with the index of its chapter.
    std::vector<ChaptersUIItem*> items;
    std::vector<std::size_t> itemChapters;

protected:
    void Awake() override;
    void Update(float dt) override;

private:
    void LayOut();
    void RefreshVisibleRows();
    BrowserFrame frame_;
    std::vector<float> rowTops_;  // from the content's top, one more than there are chapters
    float shownAt_ = -1;
};

}  // namespace lexiloop
