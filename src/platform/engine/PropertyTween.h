#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Color.h"

namespace lexiloop {

// A tween of one value between its value at the start (or a given one) and a target.
template <class T>
class PropertyTween : public Tween {
public:
    PropertyTween(std::function<T()> getter, std::function<void(const T&)> setter, T target, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), to_(target) {}

    // Starts from `from` instead of the value found when the tween starts.
    std::shared_ptr<PropertyTween> From(T from) {
        from_ = from;
        fixedFrom_ = true;
        return std::static_pointer_cast<PropertyTween>(shared_from_this());
    }

protected:
    void Startup() override {
        if (!fixedFrom_) from_ = getter_();
    }
    void RenderSpan(double, double to, bool) override {
        float t = duration_ > 0 ? static_cast<float>(to / duration_) : 1.0f;
        float e = Eased(t);
        setter_(Mix(from_, to_, e));
    }

private:
    static float Mix(float a, float b, float t) { return a + (b - a) * t; }
    static Vector2 Mix(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
    static Vector3 Mix(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
    static Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T from_{};
    T to_;
    bool fixedFrom_ = false;
};

}  // namespace lexiloop
