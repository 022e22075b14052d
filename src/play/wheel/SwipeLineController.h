#pragma once

#include <array>
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Vector3.h"

namespace lexiloop {

class LineRenderer;
class Material;

// One piece of the swipe line: a top stroke and, just below it, a darker stroke that serves as
// its shadow. Lives on a pooled node built from Template(); owns nothing beyond its two strokes.
class SwipeLineController : public Behaviour {
public:
    static constexpr int DEFAULT_SORTING = 450;
    static constexpr int SHADOW_OFFSET = 100;
    static constexpr float SHADOW_DROP = 0.05f;
    // The template's stroke width; the wheel narrows lines that exist when it scales.
    static constexpr float TEMPLATE_WIDTH = 0.16f;

    static const NodeTemplate& Template();

    void Init();
    // Top stroke at `order`, the shadow 100 below it.
    void SetSorting(int order);
    void IncreaseSorting(int amount);
    void SetWidth(float width);
    void SetColor();
    void SetPositions(const std::array<Vector3, 2>& points);

    LineRenderer* topLine() const { return top_; }
    LineRenderer* bottomLine() const { return bottom_; }

private:
    void Awake() override;
    LineRenderer* top_ = nullptr;
    LineRenderer* bottom_ = nullptr;
};

}  // namespace lexiloop
