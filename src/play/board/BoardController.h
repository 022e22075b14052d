#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/flow/LevelSetData.h"
#include "core/level/GridPosition.h"
#include "core/level/LevelModel.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Weak.h"

namespace lexiloop {

class BoardItem;
class Camera;
class Node;

// The crossword of the level being played: one pooled tile per cell, fitted between two marks of
// the play screen and to the screen's width, grown in and shrunk away. Owns its node tree (made by
// Create) and the tiles it took from the pool; the level model and the camera are borrowed.
class BoardController : public Behaviour {
public:
    static constexpr float MAX_TILE_SCALE = 1.15f;
    static constexpr float WIDTH_MARGIN = 0.25f;
    static constexpr float HEIGHT_MARGIN = 0.5f;
    static constexpr float EVENT_COUNTER_ROOM = 0.25f;
    static constexpr float TILE_TWEEN_SECONDS = 0.25f;

    // Builds the board node and its two limit marks under `parent`.
    static BoardController* Create(Node& parent);

    void Init(const LevelModel& levelModel, const LevelSetData& levelSetData);
    void AnimateShow(std::function<void()> onComplete);
    void AnimateHide(std::function<void()> onComplete);
    // The position must be a cell of the level.
    BoardItem* GetBoardItem(GridPosition pos) const;
    BoardItem* GetBoardItem(int x, int y) const { return GetBoardItem(GridPosition{x, y}); }
    bool BoardItemExist(GridPosition pos) const { return _boardItems.count(pos) != 0; }
    // In order of creation.
    std::vector<BoardItem*> GetBoardItems() const { return order_; }
    void Clear();

    // A tap on a revealed tile outside dart mode (the play screen opens the found word's card).
    std::function<void(const LetterModel&)> onRevealedTileTap;

    Weak<Camera> gameCamera;
    Node* boardItemRoot = nullptr;
    Node* boardTopLimit = nullptr;
    Node* boardBottomLimit = nullptr;
    std::map<GridPosition, BoardItem*> _boardItems;

private:
    bool LeavesEventCounterRoom(const LevelModel& levelModel) const;
    void AnimateTiles(float fromScale, float toScale, float minDelay, float maxDelay, Ease ease,
                      std::function<void()> onComplete);

    std::vector<BoardItem*> order_;
};

}  // namespace lexiloop
