#pragma once
// Remembers the generated shape textures of a renderer by their spec. Radii and blurs are
// snapped to quarter pixels so animated sizes reuse textures, and only the newest CAPACITY
// shapes are kept: callers ask again each frame instead of holding shape handles. Does not own
// the textures; the renderer releases what Insert evicts.

#include <deque>
#include <map>
#include <tuple>
#include <vector>

#include "platform/render/ShapeSpec.h"
#include "platform/render/TextureHandle.h"

namespace lexiloop {

class ShapeCache {
public:
    static constexpr std::size_t CAPACITY = 512;

    static ShapeSpec Normalise(const ShapeSpec& shape);
    // The empty handle when the (normalised) spec is not cached.
    TextureHandle Find(const ShapeSpec& normalised) const;
    // Returns the handles pushed out to make room.
    std::vector<TextureHandle> Insert(const ShapeSpec& normalised, TextureHandle texture);
    void Forget(TextureHandle texture);
    std::size_t Size() const { return entries_.size(); }

private:
    using Key = std::tuple<int, int, int, int, int, int>;
    static Key KeyOf(const ShapeSpec& s);

    std::map<Key, TextureHandle> entries_;
    std::deque<Key> order_;  // oldest first
};

}  // namespace lexiloop
