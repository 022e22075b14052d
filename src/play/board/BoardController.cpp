/*
 * Lays out a level's letters as pooled tiles and scales the whole grid to fit the space available.
 * Init places the tiles in whole-unit cells under boardItemRoot, then sizes and centres that root
 * between the two limit marks. The map finds a tile by its cell and order_ keeps the order of
 * creation; both are filled together in Init and emptied together in Clear. Clear must run before
 * Init is called for another level, because Init skips cells already in the map. Showing and
 * hiding both go through AnimateTiles.
 */
#include "play/board/BoardController.h"

#include <algorithm>

#include "core/data/WeeklyEventType.h"
#include "features/weeklyevents/WeeklyEventManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenRunner.h"
#include "play/board/BoardItem.h"
#include "services/utils/Utils.h"

namespace lexiloop {

// The limit marks are children of the parent, not of the board, so they stay put when Init moves
// the board's node.
BoardController* BoardController::Create(Node& parent) {
    Node* root = parent.CreateChild("BoardController");
    auto* board = root->AddComponent<BoardController>();
    board->boardItemRoot = root->CreateChild("BoardItemRoot");
    // The play screen places the marks; these defaults frame the upper half of a portrait view.
    board->boardTopLimit = parent.CreateChild("BoardTopLimit");
    board->boardTopLimit->SetLocalPosition({0.0f, 4.2f, 0.0f});
    board->boardBottomLimit = parent.CreateChild("BoardBottomLimit");
    board->boardBottomLimit->SetLocalPosition({0.0f, 0.0f, 0.0f});
    return board;
}

bool BoardController::LeavesEventCounterRoom(const LevelModel& levelModel) const {
    const auto* events = WeeklyEventManager::Instance;
    if (!events) return false;
    // The hint event takes room in every game mode, the word and level events only in Progress.
    if (events->IsActive(WeeklyEventType::HintUse)) return true;
    return levelModel.gameMode == GameMode::Progress &&
           (events->IsActive(WeeklyEventType::WordFind) || events->IsActive(WeeklyEventType::LevelFinish));
}

void BoardController::Init(const LevelModel& levelModel, const LevelSetData& levelSetData) {
    int maxX = 0;
    int maxY = 0;
    ObjectPool& pool = engine().pool();
    for (const auto& word : levelModel.words) {
        for (const auto& letter : word->letters) {
            const GridPosition pos = letter->position;
            // Crossing words share a cell. The first word to reach it makes the tile, which keeps
            // that word's letter model.
            if (_boardItems.count(pos)) continue;
            Node* tile = pool.Get(BoardItem::Template(), boardItemRoot->position(), boardItemRoot);
            // A tile returned to the pool after AnimateHide still has a scale of 0.
            tile->SetLocalScale(1.0f);
            // Tiles are placed by their centres: cell (2, 0) sits at (2.5, 0.5), so the grid spans
            // from 0 to maxX + 1.
            tile->SetLocalPosition({pos.x + 0.5f, pos.y + 0.5f, 0.0f});
            auto* item = tile->GetComponent<BoardItem>();
            item->board = this;
            item->Init(letter, levelSetData);
            _boardItems[pos] = item;
            order_.push_back(item);
            maxX = std::max(maxX, pos.x);
            maxY = std::max(maxY, pos.y);
        }
    }

    float top = boardTopLimit->position().y;
    const float bottom = boardBottomLimit->position().y;
    if (LeavesEventCounterRoom(levelModel)) top -= EVENT_COUNTER_ROOM;

    const Camera* camera = gameCamera.Get();
    if (!camera) camera = &engine().mainCamera();
    // For 7 columns and a width of 5.25 this gives 5 / 7, about 0.71. With 5 rows between marks at
    // 4.2 and 0, the height gives 3.7 / 5 = 0.74, so the width decides.
    const float byWidth = (camera->layoutWidth() - WIDTH_MARGIN) / static_cast<float>(maxX + 1);
    const float byHeight = (top - bottom - HEIGHT_MARGIN) / static_cast<float>(maxY + 1);
    // The lower bound stops marks that are too close together from giving a negative scale, which
    // would mirror the board.
    const float s = std::clamp(std::min(byWidth, byHeight), 0.0f, MAX_TILE_SCALE);

    boardItemRoot->SetLocalScale(Vector3{s, s, 1.0f});
    // Cells grow from the root's origin, so moving it back by half the scaled size centres the
    // grid on the board's node.
    boardItemRoot->SetLocalPosition({-s * static_cast<float>(maxX + 1) / 2, -s * static_cast<float>(maxY + 1) / 2, 0.0f});
    node().SetLocalPosition({0.0f, (top + bottom) / 2, 0.0f});
}

void BoardController::AnimateTiles(float fromScale, float toScale, float minDelay, float maxDelay, Ease ease,
                                   std::function<void()> onComplete) {
    const size_t count = order_.size();
    // With no tiles there is no tween to report the end, so the callback is made here.
    if (count == 0) {
        if (onComplete) onComplete();
        return;
    }
    // All the tweens share one counter and one callback; whichever tile finishes last makes the
    // call, once.
    auto finished = std::make_shared<size_t>(0);
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    TweenRunner& tweens = engine().tweens();
    Random& random = Utils::rng();
    for (BoardItem* item : order_) {
        Node* tile = &item->node();
        tile->SetLocalScale(fromScale);
        // Each tile waits its own random time. AnimateShow's delays of 0.1 to 0.3 seconds plus the
        // 0.25 second tween end within 0.55 seconds.
        const float delay = minDelay + static_cast<float>(random.NextDouble()) * (maxDelay - minDelay);
        tweens.Scale(tile, toScale, TILE_TWEEN_SECONDS)->SetDelay(delay)->SetEase(ease)->OnComplete([finished, done, count] {
            if (++*finished == count && *done) (*done)();
        });
    }
}

void BoardController::AnimateShow(std::function<void()> onComplete) {
    AnimateTiles(0.0f, 1.0f, 0.1f, 0.3f, Ease::OutCubic, std::move(onComplete));
}

void BoardController::AnimateHide(std::function<void()> onComplete) {
    // The tweening library's default ease.
    AnimateTiles(1.0f, 0.0f, 0.0f, 0.2f, Ease::OutQuad, std::move(onComplete));
}

BoardItem* BoardController::GetBoardItem(GridPosition pos) const {
    auto it = _boardItems.find(pos);
    return it == _boardItems.end() ? nullptr : it->second;
}

void BoardController::Clear() {
    for (BoardItem* item : order_) {
        // Without a board, OnPointerClick ignores clicks on a tile that is back in the pool.
        item->board = nullptr;
        engine().pool().Return(&item->node());
    }
    order_.clear();
    _boardItems.clear();
}

}  // namespace lexiloop
