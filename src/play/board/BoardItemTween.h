#pragma once

#include <memory>

#include "core/level/LetterModel.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectPool.h"

namespace lexiloop {

class Sprite;
class TextMesh;

// The flying copy of one letter, from the word above the wheel to its board tile. A pooled node
// built from Template(); the flight itself is run by the word evaluation with these timings.
class BoardItemTween : public Behaviour {
public:
    static const NodeTemplate& Template();

    void Init(const LetterModel& letterModel);

    TextMesh* text = nullptr;
    Sprite* tile = nullptr;
    float tweenDurationStart = 0.2f;
    float tweenDurationMiddle = 0.4f;
    float tweenDurationEnd = 0.05f;
    float tweenDelay = 0.08f;

private:
    void Awake() override;
};

}  // namespace lexiloop
