#pragma once

#include <vector>

#include "core/flow/ChapterData.h"
#include "platform/engine/Behaviour.h"

namespace lexiloop {

class ChapterThumbnailAtlas;
class ChaptersUILevelSetItem;
class Node;
class Text;
struct NodeTemplate;

// One chapter's row in the browser: its title and a card for each of its level sets, two rows
// of four. Made from its template and pooled, and so are its cards.
class ChaptersUIItem : public Behaviour {
public:
    static constexpr int COLUMNS = 4;
    static constexpr float WIDTH = 1000;
    // The row's height for a chapter of that many level sets.
    static float HeightFor(std::size_t levelSets);

    static const NodeTemplate& Template();

    void Init(const ChapterData& chapter, ChapterThumbnailAtlas* bgThumbnailAtlas);
    void Clear();

    Text* title = nullptr;
    Text* nameText = nullptr;
    Node* levelSetItemRoot = nullptr;
    std::vector<ChaptersUILevelSetItem*> levelSetItems;
};

}  // namespace lexiloop
