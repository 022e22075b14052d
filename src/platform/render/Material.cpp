/*
 * Maps the property names of a gradient material to two colour slots, the left or centre colour in
 * first_ and the right or outside one in second_.
 */
#include "platform/render/Material.h"

namespace lexiloop {

bool Material::HasProperty(std::string_view name) const {
    if (kind_ == Kind::HorizontalGradient) return name == LEFT_COLOR || name == RIGHT_COLOR;
    return name == CENTER_COLOR || name == OUTSIDE_COLOR;
}

bool Material::SetColor(std::string_view name, Color color) {
    // Both kinds share the slots, so without this check "_CenterColor" would overwrite a
    // horizontal material's left colour.
    if (!HasProperty(name)) return false;
    if (name == LEFT_COLOR || name == CENTER_COLOR) first_ = color;
    else second_ = color;
    return true;
}

Color Material::GetColor(std::string_view name) const {
    if (!HasProperty(name)) return Color::White();
    return (name == LEFT_COLOR || name == CENTER_COLOR) ? first_ : second_;
}

Gradient Material::ToGradient() const {
    return {kind_ == Kind::HorizontalGradient ? GradientKind::Horizontal : GradientKind::Radial, first_, second_};
}

}  // namespace lexiloop
