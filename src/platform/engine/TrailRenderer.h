#pragma once

#include <deque>

#include "platform/engine/Renderable.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Color.h"

namespace lexiloop {

// A fading stroke behind a moving node (the tutorial hand): keeps the node's scene positions of
// the last `time` seconds and draws them as segments that thin and fade towards the oldest.
class TrailRenderer : public Renderable {
public:
    float time = 0.3f;
    float width = 0.15f;
    Color color = Color::White();
    bool emitting = true;
    float minVertexDistance = 0.02f;

    void Clear() { points_.clear(); }
    size_t pointCount() const { return points_.size(); }
    void Draw(DrawContext& context) const override;

protected:
    void Update(float dt) override;
    void OnDisable() override { Clear(); }

private:
    struct Point {
        Vector3 position;
        float age = 0;
    };
    std::deque<Point> points_;
};

}  // namespace lexiloop
