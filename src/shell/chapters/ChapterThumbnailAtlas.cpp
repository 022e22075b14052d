/*
 * Loads a level set's background picture, averages it down to a small texture and remembers the
 * result by name. Later lookups come from the map and touch neither the disk nor the renderer.
 */
#include "shell/chapters/ChapterThumbnailAtlas.h"

#include "platform/assets/AssetLoader.h"
#include "platform/render/IRenderer.h"
#include "platform/render/PixelBuffer.h"

namespace lexiloop {

namespace {

// Box filter: every output pixel is the mean of a SHRINK x SHRINK block, so the small copy
// keeps the picture's colours instead of sampling stray pixels.
PixelBuffer Shrink(const PixelBuffer& full, int by) {
    // Integer division drops an incomplete block at the right and bottom edges: a width of 1082
    // shrunk by 4 gives 270, and the last 2 columns go unused.
    const int w = full.Width() / by, h = full.Height() / by;
    PixelBuffer out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < by; ++dy) {
                for (int dx = 0; dx < by; ++dx) {
                    const Rgba8 p = full.At(x * by + dx, y * by + dy);
                    r += p.r, g += p.g, b += p.b, a += p.a;
                }
            }
            const unsigned n = static_cast<unsigned>(by * by);
            out.Set(x, y, Rgba8{static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                                static_cast<std::uint8_t>(b / n), static_cast<std::uint8_t>(a / n)});
        }
    }
    return out;
}

}  // namespace

std::optional<Picture> ChapterThumbnailAtlas::Find(const std::string& name) {
    if (auto it = entries_.find(name); it != entries_.end()) return it->second;
    const std::string path = "Backgrounds/Progress/" + name;
    const auto file = assets_.Locate(path + ".png");
    std::optional<Picture> entry;
    if (file) {
        entry = Picture{path, {}};
        if (renderer_) {
            const PixelBuffer full = PixelBuffer::LoadImage(file->string());
            // A picture under SHRINK pixels on either side would shrink to an empty buffer, so its
            // entry stays present but without a texture.
            if (full.Width() >= SHRINK && full.Height() >= SHRINK) entry->texture = renderer_->CreateTexture(Shrink(full, SHRINK));
        }
    }
    // Misses are stored too, so a name with no file is not searched for again.
    entries_[name] = entry;
    return entry;
}

}  // namespace lexiloop
