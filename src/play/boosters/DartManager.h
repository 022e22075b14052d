#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace lexiloop {

class BoardItem;
class Button;
class Node;

// Dart mode: a dimming layer covers the play screen, the hidden tiles are lifted above it and
// tinted, and the next tap on one of them spends a dart (or its coin price) to uncover it. While
// it is on the wheel ignores touches and the back key does not leave the level. The layer and the
// two buttons are the play screen's, lent for its lifetime.
class DartManager {
public:
    static DartManager* Instance;

    static constexpr int SORTING_LIFT = 5000;
    // Between the lifted tiles and everything that stays below the layer.
    static constexpr int CANVAS_SORTING = 4500;

    void ActivateDartMode();
    void DeactivateDartMode();
    bool IsDartModeActive() const { return isDartModeActive; }
    void UseDart(BoardItem& boardItem);
    void OnDartCancelButtonClick() { DeactivateDartMode(); }

    Node* dartCanvas = nullptr;
    Node* dartButton = nullptr;
    Button* dartCancelButton = nullptr;
    bool isDartModeActive = false;
    // With the pool use each was lifted in: a tile pooled since is left alone.
    std::vector<std::pair<BoardItem*, std::uint32_t>> sortingIncreasedItems;
};

}  // namespace lexiloop
