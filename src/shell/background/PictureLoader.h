#pragma once

#include <optional>
#include <string>

#include "shell/background/Picture.h"

namespace lexiloop {

class AssetLoader;
class IRenderer;

// Turns asset paths into pictures: finds the file under the asset root and has the renderer make
// its texture. Borrows both; without a renderer a picture keeps its path and has no texture.
class PictureLoader {
public:
    PictureLoader(const AssetLoader& assets, IRenderer* renderer) : assets_(assets), renderer_(renderer) {}

    // "Backgrounds/Progress/101" -> the PNG; absent when the file is missing or the renderer
    // cannot make a texture of it.
    std::optional<Picture> LoadPng(const std::string& path) const;
    // "Icons/Coin" -> the SVG drawn at `pixels` square; absent when the file is missing.
    std::optional<Picture> LoadSvg(const std::string& path, int pixels) const;

private:
    const AssetLoader& assets_;
    IRenderer* renderer_;
};

}  // namespace lexiloop
