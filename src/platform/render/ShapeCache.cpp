#include "platform/render/ShapeCache.h"

#include <algorithm>
#include <cmath>

namespace lexiloop {

namespace {

// 2.3 becomes 9.2 quarters, rounds to 9 and gives 2.25; zero and negatives give 0.
float Quarter(float v) { return v > 0.0f ? std::round(v * 4.0f) / 4.0f : 0.0f; }

}  // namespace

ShapeParams ShapeCache::Normalise(const ShapeParams& shape) {
    ShapeParams s = shape;
    s.radius = Quarter(s.radius);
    s.stroke = Quarter(s.stroke);
    s.blur = s.kind == ShapeKind::SoftShadow ? Quarter(s.blur) : 0.0f;
    return s;
}

ShapeCache::Key ShapeCache::KeyOf(const ShapeParams& s) {
    // Exact for normalised values; a raw 2.45 would be cut to 9 quarters where Normalise gives 10.
    return {static_cast<int>(s.kind), s.width, s.height, static_cast<int>(s.radius * 4), static_cast<int>(s.stroke * 4),
            static_cast<int>(s.blur * 4)};
}

TextureHandle ShapeCache::Find(const ShapeParams& normalised) {
    auto it = entries_.find(KeyOf(normalised));
    if (it == entries_.end()) return {};
    it->second.usedAt = frame_;
    return it->second.texture;
}

std::vector<TextureHandle> ShapeCache::TakeUnused(const std::function<std::uint64_t(TextureHandle)>& frames) {
    std::vector<TextureHandle> unused;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.usedAt <= frames(it->second.texture)) {
            ++it;
            continue;
        }
        unused.push_back(it->second.texture);
        it = entries_.erase(it);
    }
    if (!unused.empty())
        std::erase_if(order_, [this](const Key& key) { return !entries_.count(key); });
    return unused;
}

std::vector<TextureHandle> ShapeCache::Insert(const ShapeParams& normalised, TextureHandle texture) {
    std::vector<TextureHandle> evicted;
    const Key key = KeyOf(normalised);
    if (entries_.count(key)) return evicted;
    while (entries_.size() >= CAPACITY && !order_.empty()) {
        auto it = entries_.find(order_.front());
        order_.pop_front();
        if (it == entries_.end()) continue;
        evicted.push_back(it->second.texture);
        entries_.erase(it);
    }
    entries_.emplace(key, Entry{texture, frame_});
    order_.push_back(key);
    return evicted;
}

void ShapeCache::Forget(TextureHandle texture) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->second.texture == texture) {
            order_.erase(std::remove(order_.begin(), order_.end(), it->first), order_.end());
            entries_.erase(it);
            return;
        }
    }
}

}  // namespace lexiloop
