/*
 * Keeps a renderer's books without drawing: a texture is just an id and a size in textures_, and
 * draw calls only raise counters that BeginFrame resets. Images, SVGs, shapes, pixel buffers and
 * render targets all get their handles from Add, and files and shapes are cached so that a
 * repeated request returns the same handle.
 */
#include "platform/render/NullRenderer.h"

#include <fstream>

#include "platform/Log.h"
#include "platform/render/ImageFile.h"

namespace lexiloop {

// Only the pointer is kept, so metrics passed in must outlive the renderer.
NullRenderer::NullRenderer(int width, int height, ITextMetrics* metrics)
    : width_(width), height_(height), metrics_(metrics ? metrics : &fixedMetrics_) {}

int NullRenderer::Width() const {
    if (target_) return GetTextureSize(target_).width;
    return width_;
}

int NullRenderer::Height() const {
    if (target_) return GetTextureSize(target_).height;
    return height_;
}

void NullRenderer::BeginFrame(Color) { counts_ = {}; }

// Ids count up and are not reused after a release, short of the counter wrapping, so an old handle
// does not take on a newer texture's size.
TextureHandle NullRenderer::Add(TextureSize size) {
    TextureHandle h{nextId_++};
    textures_[h.id] = size;
    return h;
}

TextureHandle NullRenderer::LoadImage(const std::string& path) {
    if (auto it = fileCache_.find(path); it != fileCache_.end()) return it->second;
    // The header is all a texture that draws nothing needs; it is refused as a drawn one would be.
    std::string error;
    const auto file = ImageFile::Inspect(path, error);
    if (!file) {
        Log::Error("[NullRenderer] Cannot load " + error);
        // A failure is not cached: the next call reads the file and logs again.
        return {};
    }
    return fileCache_[path] = Add(file->size);
}

TextureHandle NullRenderer::LoadSvg(const std::string& path, int width, int height) {
    const std::string key = path + "@" + std::to_string(width) + "x" + std::to_string(height);
    if (auto it = fileCache_.find(key); it != fileCache_.end()) return it->second;
    // The caller sets the size, so the file only has to open; its contents are not looked at.
    if (width <= 0 || height <= 0 || !std::ifstream(path)) return {};
    return fileCache_[key] = Add({width, height});
}

TextureHandle NullRenderer::MakeShape(const ShapeParams& wanted) {
    if (wanted.width <= 0 || wanted.height <= 0) return {};
    const ShapeParams shape = ShapeCache::Normalise(wanted);
    if (TextureHandle cached = shapes_.Find(shape)) return cached;
    // A soft shadow spreads past its shape on every side: 100x50 with a blur of 7.6 has a pad of 8
    // and a texture of 116x66.
    const int pad = shape.kind == ShapeKind::SoftShadow ? static_cast<int>(shape.blur + 0.5f) : 0;
    TextureHandle h = Add({shape.width + 2 * pad, shape.height + 2 * pad});
    // Handles that Insert gives back are released here, or their sizes would pile up in textures_.
    for (TextureHandle old : shapes_.Insert(shape, h)) ReleaseTexture(old);
    return h;
}

TextureHandle NullRenderer::CreateTexture(const PixelBuffer& pixels) {
    if (pixels.Empty()) return {};
    return Add({pixels.Width(), pixels.Height()});
}

TextureSize NullRenderer::GetTextureSize(TextureHandle texture) const {
    auto it = textures_.find(texture.id);
    return it == textures_.end() ? TextureSize{} : it->second;
}

void NullRenderer::ReleaseTexture(TextureHandle texture) {
    if (!textures_.count(texture.id)) return;
    // Drawing falls back to the screen; otherwise Width and Height would report the size of a
    // texture that is gone.
    if (target_ == texture) target_ = {};
    textures_.erase(texture.id);
    // An entry left behind would make a later load return the released handle.
    std::erase_if(fileCache_, [&](const auto& kv) { return kv.second == texture; });
    shapes_.Forget(texture);
}

void NullRenderer::DrawTexture(TextureHandle, const RectF&, const DrawOptions&) { ++counts_.textures; }
void NullRenderer::FillRect(const RectF&, Color) { ++counts_.rects; }
void NullRenderer::DrawLine(PointF, PointF, float, Color) { ++counts_.lines; }
void NullRenderer::DrawText(std::string_view, PointF, const TextStyle&) { ++counts_.texts; }

TextureHandle NullRenderer::CreateRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    return Add({width, height});
}

void NullRenderer::SetRenderTarget(TextureHandle target) {
    // A handle without a texture selects the screen instead of failing.
    target_ = textures_.count(target.id) ? target : TextureHandle{};
}

PixelBuffer NullRenderer::ReadPixels() { return PixelBuffer(Width(), Height()); }

}  // namespace lexiloop
