#pragma once

#include "core/flow/LevelSetData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/IPointerHandler.h"
#include "platform/engine/ObjectPool.h"

namespace lexiloop {

class LetterSwipeController;
class Sprite;
class TextMesh;

// One letter of the wheel on a pooled node built from Template(): shows its letter, lights up
// while selected, and forwards presses and slides onto it to its controller. The controller is
// borrowed; the letter's parts belong to its node.
class LetterSwipeHandler : public Behaviour, public IPointerHandler {
public:
    static const NodeTemplate& Template();

    void Init(LetterSwipeController* controller, const LevelSetData& levelSetData, char16_t letter);
    void SetSelected();
    void SetUnselected();
    bool IsSelected() const { return isSelected; }
    // The letter in upper case.
    char16_t GetLetter() const;

    // The parts the wheel turns upright and the panel fades.
    TextMesh* text = nullptr;
    Node* selectionBg = nullptr;
    Sprite* background = nullptr;
    Sprite* bottom = nullptr;

    LetterSwipeController* controller = nullptr;
    char16_t letter = u' ';
    LevelSetData levelSetData;
    bool isSelected = false;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerEnter(const PointerEvent&) override;

private:
    void Awake() override;
    bool DarkContrast() const;
};

}  // namespace lexiloop
