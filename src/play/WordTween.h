#pragma once

#include <string>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Behaviour.h"

namespace lexiloop {

class TextMesh;
struct NodeTemplate;

// The flying copy of an extra word, from the word above the wheel to the extra-words button.
// Pooled from its template; the play screen owns the flight.
class WordTween : public Behaviour {
public:
    static const NodeTemplate& Template();

    void Init(const std::string& word);

    TextMesh* text = nullptr;
    float tweenDurationStart = 0.2f;
    float tweenDurationMiddle = 0.4f;
    // x eases out early and y late, so the word arcs up and over to the button.
    AnimationCurve xMoveCurve;
    AnimationCurve yMoveCurve;
};

}  // namespace lexiloop
