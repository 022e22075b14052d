#pragma once

#include <map>
#include <optional>
#include <string>

#include "shell/background/Picture.h"

namespace lexiloop {

class AssetLoader;
class IRenderer;

// Small copies of the level sets' background pictures, looked up by name ("101" for
// Backgrounds/Progress/101): an entry exists when that picture does. Each is shrunk once, on
// first use; without a renderer the entries have no texture. Borrows the assets and the renderer.
class ChapterThumbnailAtlas {
public:
    static constexpr int SHRINK = 4;

    ChapterThumbnailAtlas(const AssetLoader& assets, IRenderer* renderer) : assets_(assets), renderer_(renderer) {}

    std::optional<Picture> Find(const std::string& name);

private:
    const AssetLoader& assets_;
    IRenderer* renderer_;
    std::map<std::string, std::optional<Picture>> entries_;
};

}  // namespace lexiloop
