#pragma once
// A gradient material with named colour properties, shared by the sprites and texts it colours
// (hold it by shared_ptr; copying makes an independent instance). Horizontal materials expose
// "_LeftColor" and "_RightColor", radial ones "_CenterColor" and "_OutsideColor".

#include <string_view>

#include "platform/render/Gradient.h"

namespace lexiloop {

class Material {
public:
    enum class Kind { HorizontalGradient = 0, RadialGradient = 1 };

    static constexpr std::string_view LEFT_COLOR = "_LeftColor";
    static constexpr std::string_view RIGHT_COLOR = "_RightColor";
    static constexpr std::string_view CENTER_COLOR = "_CenterColor";
    static constexpr std::string_view OUTSIDE_COLOR = "_OutsideColor";

    explicit Material(Kind kind) : kind_(kind) {}

    Kind GetKind() const { return kind_; }
    bool HasProperty(std::string_view name) const;
    // Unknown names are ignored (false) and read as white, as a shader without the property would.
    bool SetColor(std::string_view name, Color color);
    Color GetColor(std::string_view name) const;
    Gradient ToGradient() const;

private:
    Kind kind_;
    Color first_ = Color::White();
    Color second_ = Color::White();
};

}  // namespace lexiloop
