/*
 * Simulates particles as plain values in world space. Emit appends them at the node's current
 * position, Update ages, moves and removes them and then emits more, and Draw derives size and
 * fade from age alone. Particles already out do not follow the node when it moves.
 */
#include "platform/engine/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/DrawContext.h"
#include "platform/engine/Node.h"

namespace lexiloop {

void ParticleEmitter::Play() {
    emitting_ = true;
    emitted_ = 0;
    playTime_ = 0;
    Emit(burst);
}

void ParticleEmitter::Stop() { emitting_ = false; }

void ParticleEmitter::Emit(int count) {
    std::uniform_real_distribution<float> unit(0, 1);
    Vector3 origin = node().position();
    for (int i = 0; i < count; ++i) {
        // The offset is centred on the direction: 90 with a spread of 60 gives angles from 60 to
        // 120 degrees.
        float angle = (directionDegrees + (unit(rng_) - 0.5f) * spreadDegrees) * std::numbers::pi_v<float> / 180;
        float speed = speedMin + (speedMax - speedMin) * unit(rng_);
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
        // The floor keeps Draw's division by life away from zero.
        p.life = std::max(0.01f, lifetime);
        p.color = colors.empty() ? Color::White() : colors[static_cast<size_t>(unit(rng_) * colors.size()) % colors.size()];
        particles_.push_back(p);
    }
}

void ParticleEmitter::Update(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removal comes before emission, so new particles are first drawn at age 0, at full start
    // size.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting_) return;
    playTime_ += dt;
    if (!loop && playTime_ >= duration) {
        emitting_ = false;
        return;
    }
    // The fraction is carried over: at rate 20 and dt 0.03, the first update adds 0.6 and emits
    // none, the second reaches 1.2, emits one and keeps 0.2.
    emitted_ += rate * dt;
    int whole = static_cast<int>(emitted_);
    emitted_ -= static_cast<float>(whole);
    Emit(whole);
}

void ParticleEmitter::Draw(DrawContext& context) const {
    IRenderer& r = context.renderer();
    for (auto& p : particles_) {
        float t = p.age / p.life;
        float size = (sizeStart + (sizeEnd - sizeStart) * t) * context.pixelsPerUnit();
        if (size < 0.5f) continue;
        PointF c = context.ToPixels(p.position.xy());
        RectF dest = RectF::FromCenter(c, size, size);
        TextureHandle tex = texture ? texture : context.Shape(ShapeKind::Circle, size, size);
        r.DrawTexture(tex, dest, DrawOptions::Tinted(p.color.WithAlpha(p.color.a * (1 - t) * context.alpha)));
    }
}

}  // namespace lexiloop
