#pragma once

#include <memory>
#include <string>

#include "core/flow/LevelSetData.h"
#include "core/level/LetterModel.h"
#include "core/level/LetterState.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/IPointerHandler.h"
#include "platform/engine/ObjectPool.h"

namespace lexiloop {

class Animator;
class BoardController;
class Node;
class Sprite;
class TextMesh;

// One board cell on a pooled tile built from Template(): shows its letter hidden, as a hint or
// revealed, animates between those looks and writes the state it shows into the cell's model.
// The cell is shared with the level model; the board that placed the tile is borrowed.
class BoardItem : public Behaviour, public IPointerHandler {
public:
    static const NodeTemplate& Template();

    void Init(std::shared_ptr<LetterModel> letterModel, const LevelSetData& levelSetData);
    void SetState(LetterState state);
    void SetHidden();
    void SetHint();
    void SetReveal();
    void AnimateHint();
    void AnimateAlreadyFound();
    void AnimateReveal(LetterState previousState);
    LetterState GetState() const;
    const std::shared_ptr<LetterModel>& GetLetterModel() const { return letterModel; }
    // Lift by the cell's place on the grid, so neighbours overlap in a fixed order while they grow.
    void IncreaseSorting();
    void DecreaseSorting();

    void OnPointerClick(const PointerEvent&) override;

    Animator* animator = nullptr;
    Node* hiddenGroup = nullptr;
    Node* hintGroup = nullptr;
    Node* revealedGroup = nullptr;
    TextMesh* revealedText = nullptr;
    TextMesh* hintText = nullptr;
    Sprite* hiddenTile = nullptr;
    Sprite* hintTile = nullptr;
    Sprite* revealedTile = nullptr;
    std::shared_ptr<LetterModel> letterModel;
    BoardController* board = nullptr;  // set by the board that placed the tile; null for copies

private:
    void Awake() override;
    int SortingStep() const;
    void Play(const std::string& state, bool lifted);
    void SetLifted(bool lifted);
    bool lifted_ = false;
};

}  // namespace lexiloop
