#pragma once
// Remembers the generated shape textures of a renderer by their parameters. Radii and blurs are
// snapped to quarter pixels so animated sizes reuse textures, and only the newest CAPACITY
// shapes are kept: callers ask again each frame instead of holding shape handles. Does not own
// the textures; the renderer releases what Insert evicts.

#include <deque>
#include <map>
#include <tuple>
#include <vector>

#include "platform/render/ShapeParams.h"
#include "platform/render/TextureHandle.h"

namespace lexiloop {

class ShapeCache {
public:
    static constexpr std::size_t CAPACITY = 512;

    static ShapeParams Normalise(const ShapeParams& shape);
    // The empty handle when the (normalised) shape is not cached.
    TextureHandle Find(const ShapeParams& normalised) const;
    // Returns the handles pushed out to make room.
    std::vector<TextureHandle> Insert(const ShapeParams& normalised, TextureHandle texture);
    void Forget(TextureHandle texture);
    std::size_t Size() const { return entries_.size(); }

private:
    using Key = std::tuple<int, int, int, int, int, int>;
    static Key KeyOf(const ShapeParams& s);

    std::map<Key, TextureHandle> entries_;
    std::deque<Key> order_;  // oldest first
};

}  // namespace lexiloop
