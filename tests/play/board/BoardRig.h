#pragma once
// A board view on a headless engine, over a whole game (for the weekly events), fed with a level
// made in the test.

#include <memory>
#include <vector>

#include "core/level/LevelData.h"
#include "core/level/LevelFactory.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"
#include "play/board/BoardController.h"
#include "play/board/BoardItem.h"
#include "play/wheel/PlayingGame.h"

namespace lexiloop::testing {

inline std::shared_ptr<LevelModel> MakeLevel(std::vector<WordData> words, GameMode mode = GameMode::Progress) {
    LevelData data;
    data.levelId = 900;
    data.levelNo = 1;
    data.words = std::move(words);
    auto model = LevelFactory().Create(data, nullptr);
    model->gameMode = mode;
    return model;
}

// Spans x 0..5 and y 0..4: a six-letter row on top and a five-letter column down its first cell.
inline std::shared_ptr<LevelModel> SixByFive(GameMode mode = GameMode::Progress) {
    return MakeLevel({{"PLANET", {0, 4}, WordDirection::Horizontal}, {"PEARL", {0, 4}, WordDirection::Vertical}}, mode);
}

class BoardRig {
public:
    explicit BoardRig(Vector2 screen = {500, 1000}) : engine(game.engine()) {
        engine.SetScreenSize(screen);
        engine.mainCamera().orthographicSize = 5;
        board = BoardController::Create(engine.scene().root());
        board->gameCamera = &engine.mainCamera();
    }

    void Init(const std::shared_ptr<LevelModel>& level) {
        model = level;
        board->Init(*model, LevelSetData{});
    }
    BoardItem* At(int x, int y) const { return board->GetBoardItem(x, y); }
    void Tap(BoardItem* item) {
        const Vector2 screen = engine.mainCamera().WorldToScreenPoint(item->node().position());
        engine.input().PointerDown(screen);
        engine.Step(Engine::kFixedStep);
        engine.input().PointerUp(screen);
        engine.Step(Engine::kFixedStep);
    }

    PlayingGame game;
    Engine& engine;
    BoardController* board = nullptr;
    std::shared_ptr<LevelModel> model;
};

}  // namespace lexiloop::testing
