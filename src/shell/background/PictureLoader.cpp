#include "shell/background/PictureLoader.h"

#include "platform/assets/AssetLoader.h"
#include "platform/render/IRenderer.h"

namespace lexiloop {

std::optional<Picture> PictureLoader::LoadPng(const std::string& path) const {
    const auto file = assets_.Locate(path + ".png");
    if (!file) return std::nullopt;
    Picture picture{path, {}};
    if (!renderer_) return picture;
    // A file the renderer refused (damaged, or too large to decode) counts as missing, so the
    // caller's fallback picture shows instead of nothing.
    picture.texture = renderer_->LoadImage(file->string());
    if (!picture.texture) return std::nullopt;
    return picture;
}

std::optional<Picture> PictureLoader::LoadSvg(const std::string& path, int pixels) const {
    const auto file = assets_.Locate(path + ".svg");
    if (!file) return std::nullopt;
    Picture picture{path, {}};
    if (renderer_) picture.texture = renderer_->LoadSvg(file->string(), pixels, pixels);
    return picture;
}

}  // namespace lexiloop
