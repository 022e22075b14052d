#pragma once
// Describes a generated white shape texture (alpha carries the shape, tint gives the colour).
// Renderers cache one texture per distinct set of parameters.

namespace lexiloop {

enum class ShapeKind {
    RoundedRect = 0,  // width x height, corners of `radius` pixels (0 = sharp)
    Circle = 1,       // ellipse filling width x height
    SoftShadow = 2,   // rounded rect whose edge fades out over `blur` pixels; the texture is
                      // width x height plus `blur` on every side, so draw it that much larger
};

struct ShapeParams {
    ShapeKind kind = ShapeKind::RoundedRect;
    int width = 0;
    int height = 0;
    float radius = 0.0f;
    float stroke = 0.0f;  // > 0 draws only an outline of this width (RoundedRect, Circle)
    float blur = 0.0f;    // SoftShadow only

    constexpr bool operator==(const ShapeParams&) const = default;
};

}  // namespace lexiloop
