#pragma once
// Remembers the generated shape textures of a renderer by their parameters. Radii and blurs are
// snapped to quarter pixels so animated sizes reuse textures, and only the newest CAPACITY
// shapes are kept: callers ask again each frame instead of holding shape handles, so a renderer
// that counts its frames can also let go of the shapes no frame has asked for lately (a level's
// tile sizes, once the next level is on). Does not own the textures; the renderer releases what
// Insert and TakeUnused evict.

#include <cstdint>
#include <deque>
#include <functional>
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
    // The empty handle when the (normalised) shape is not cached. A shape found or inserted
    // counts as used in the frame last given to SetFrame.
    TextureHandle Find(const ShapeParams& normalised);
    void SetFrame(std::uint64_t frame) { frame_ = frame; }
    // Removes and returns the shapes last used longer ago than `frames(texture)` frames.
    std::vector<TextureHandle> TakeUnused(const std::function<std::uint64_t(TextureHandle)>& frames);
    // Returns the handles pushed out to make room.
    std::vector<TextureHandle> Insert(const ShapeParams& normalised, TextureHandle texture);
    void Forget(TextureHandle texture);
    std::size_t Size() const { return entries_.size(); }

private:
    using Key = std::tuple<int, int, int, int, int, int>;
    static Key KeyOf(const ShapeParams& s);

    struct Entry {
        TextureHandle texture;
        std::uint64_t usedAt = 0;
    };
    std::map<Key, Entry> entries_;
    std::deque<Key> order_;  // oldest first
    std::uint64_t frame_ = 0;
};

}  // namespace lexiloop
