#pragma once

#include "core/flow/LevelSetData.h"
#include "platform/engine/Behaviour.h"

namespace lexiloop {

class Button;
class ChapterThumbnailAtlas;
class Image;
class Node;
class Text;
struct NodeTemplate;

// One button of the chapters browser: a level set's card in a chapter row (its picture, its
// range, how far the player is in it) or a numbered level in a set's detail. Locked past the
// player's next level, with a medal once finished. Made from its template and pooled.
class ChaptersUILevelSetItem : public Behaviour {
public:
    static constexpr float CARD_WIDTH = 232;
    static constexpr float CARD_HEIGHT = 330;
    static constexpr float LEVEL_SIZE = 172;

    static const NodeTemplate& Template();

    // Set form.
    void Init(const LevelSetData& levelSet, ChapterThumbnailAtlas* bgThumbnailAtlas);
    // Level form.
    void Init(const LevelSetData& levelSet, int levelNo);
    void OnButtonClick();

    Image* ButtonImage = nullptr;
    Button* button = nullptr;
    Node* lockIcon = nullptr;
    Node* medalIcon = nullptr;
    Text* levelNoText = nullptr;
    Image* bgImage = nullptr;
    // The set's range and the player's progress through it (set form only).
    Text* rangeText = nullptr;
    Node* progressBar = nullptr;
    Node* progressFill = nullptr;
    bool isDetailItem = false;
    bool isLocked = false;
    LevelSetData _levelSetData;
    int _levelNo = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetLocked(bool locked);
};

}  // namespace lexiloop
