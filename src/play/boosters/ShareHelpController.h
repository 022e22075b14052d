#pragma once

#include <memory>
#include <vector>

#include "core/flow/LevelSetData.h"
#include "core/level/LevelModel.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/NodeTemplate.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/TextureHandle.h"
#include "platform/render/TextureSize.h"
#include "shell/background/Picture.h"

namespace lexiloop {

class BoardItem;
class Camera;
class Node;
class ShareHelpLetterItem;
class Sprite;
class TextMesh;

// The rig that takes the share picture: its own camera looking at a copy of the level (the
// background, every tile in its current state, the letters of the wheel) built far from the
// play area, rendered once into pixels. It lives only while the picture is taken; it owns its
// node tree and borrows the live level it copies.
class ShareHelpController : public Behaviour {
public:
    static constexpr float bgWidth = 5.12f;
    static constexpr float bgHeight = 10.24f;
    static constexpr float PIXELS_PER_UNIT = 100.0f;
    // Only the rig's camera sees this layer.
    static constexpr int PICTURE_LAYER = 30;

    // What the rig copies: the level, the cells of the play board's tiles in board order, its
    // level set and the background picture shown now.
    struct Scene {
        const LevelModel* level = nullptr;
        std::vector<std::shared_ptr<LetterModel>> cells;
        LevelSetData levelSet;
        Picture background;
    };
    // The picture in pixels and as a texture of the renderer (the empty handle without one).
    struct Shot {
        PixelBuffer pixels;
        TextureHandle texture;
    };

    static const NodeTemplate& Template();
    // The live level as the play screen shows it now.
    static Scene LiveScene();

    Shot Shoot(const Scene& scene);
    void FitBoard();
    void RefreshBackgroundScale();
    // The tiles' scale for a grid of columns × rows (the largest x and y plus one).
    float BoardScale(int columns, int rows) const;

    Node* BoardItemRoot = nullptr;
    Node* BoardItemPositionRoot = nullptr;
    float BoardLimitTop = 1.68f;
    float BoardLimitBottom = -1.28f;
    float BoardHeightMargin = 0.1f;
    float BoardWidthMargin = 0.1f;
    Node* LetterItemRoot = nullptr;
    Sprite* BackgroundRenderer = nullptr;
    TextMesh* titleText = nullptr;
    TextMesh* titleShadow = nullptr;
    TextureSize RenderTextureSize{512, 512};
    Camera* TargetCamera = nullptr;

    std::vector<BoardItem*> _boardItems;
    std::vector<ShareHelpLetterItem*> _letterItems;
    int maxX = 0;
    int maxY = 0;

private:
    void PlaceLetters(const LevelModel& level);
};

}  // namespace lexiloop
