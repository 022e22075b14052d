/*
 * Folds a frame's draw calls into one running hash. Each call first mixes in a number of its own
 * and then its arguments, so both the kind and the order of calls count. BeginFrame does not reset
 * the hash, so comparing single frames takes a new object for each. Only the current target is
 * tracked besides, because it decides the size reported to drawing code.
 */
#include "platform/render/FrameSignature.h"

#include <bit>

#include "platform/render/DrawOptions.h"
#include "platform/render/TextStyle.h"

namespace lexiloop {

void FrameSignature::Mix(std::uint64_t v) {
    // FNV-1a over the value's bytes, mixed a word at a time.
    hash_ ^= v;
    hash_ *= 1099511628211ull;
    // Multiplying carries changes only towards the high bits; this brings them back down to the
    // low ones.
    hash_ ^= hash_ >> 29;
}

// The exact bits count, so 0.0 and -0.0 differ even though they compare equal.
void FrameSignature::Add(float v) { Mix(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }

void FrameSignature::Add(Color c) {
    Add(c.r);
    Add(c.g);
    Add(c.b);
    Add(c.a);
}

void FrameSignature::Add(const RectF& r) {
    Add(r.x);
    Add(r.y);
    Add(r.w);
    Add(r.h);
}

void FrameSignature::Add(const Gradient& g) {
    Mix(static_cast<std::uint64_t>(g.kind));
    // Without a gradient the two colours are left out, so leftover values in them do not make
    // frames differ.
    if (g.kind == GradientKind::None) return;
    Add(g.first);
    Add(g.second);
}

int FrameSignature::Width() const {
    return target_ ? real_.GetTextureSize(target_).width : real_.Width();
}

int FrameSignature::Height() const {
    return target_ ? real_.GetTextureSize(target_).height : real_.Height();
}

void FrameSignature::BeginFrame(Color clear) {
    Mix(1);
    // Width in the upper half, height in the lower; the 32-bit cast keeps the height out of the
    // width's bits.
    Mix(static_cast<std::uint64_t>(real_.Width()) << 32 | static_cast<std::uint32_t>(real_.Height()));
    Add(clear);
    target_ = {};
}

void FrameSignature::DrawTexture(TextureHandle texture, const RectF& dest, const DrawOptions& options) {
    Mix(3);
    Mix(static_cast<std::uint64_t>(texture.id));
    Add(dest);
    Add(options.rotationDegrees);
    Add(options.tint);
    // Mixed even when there is no source, so that a whole texture and a cut-out start differently.
    Mix(static_cast<std::uint64_t>(options.source.has_value()));
    if (options.source) Add(*options.source);
    Add(options.gradient);
}

void FrameSignature::FillRect(const RectF& rect, Color color) {
    Mix(4);
    Add(rect);
    Add(color);
}

void FrameSignature::DrawLine(PointF a, PointF b, float width, Color color) {
    Mix(5);
    // The rectangle only carries the four coordinates; b is not a size here.
    Add(RectF{a.x, a.y, b.x, b.y});
    Add(width);
    Add(color);
}

void FrameSignature::DrawText(std::string_view utf8, PointF position, const TextStyle& style) {
    Mix(6);
    // The length goes first, marking where the text ends and the position begins.
    Mix(static_cast<std::uint64_t>(utf8.size()));
    for (unsigned char c : utf8) Mix(static_cast<std::uint64_t>(c));
    Add(position.x);
    Add(position.y);
    Mix(static_cast<std::uint64_t>(style.font));
    Add(style.pixelSize);
    Add(style.color);
    Mix(static_cast<std::uint64_t>(style.align));
    Add(style.gradient);
}

void FrameSignature::DrawTextHalo(std::string_view utf8, PointF position, const TextStyle& style, float radius) {
    DrawText(utf8, position, style);
    // This extra number and the radius set a halo apart from the same text drawn plainly.
    Mix(12);
    Add(radius);
}

void FrameSignature::PushClip(const RectF& rect) {
    Mix(8);
    Add(rect);
}

void FrameSignature::SetRenderTarget(TextureHandle target) {
    Mix(10);
    Mix(static_cast<std::uint64_t>(target.id));
    // The real renderer's target is left alone; this copy is for Width and Height.
    target_ = target;
}

void FrameSignature::Clear(Color color) {
    Mix(11);
    Add(color);
}

}  // namespace lexiloop
