/*
 * Swaps the play screen's picture when the current level calls for another background id. Update
 * works the id out each frame and compares it with the last one loaded, so the image file is read
 * only on a change.
 */
#include "play/PlayBackdrop.h"

#include <algorithm>

#include "core/flow/ChapterManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/render/IRenderer.h"
#include "shell/background/BackgroundController.h"

namespace lexiloop {

void PlayBackdrop::Update(float) {
    const BackgroundController* background = BackgroundController::Instance;
    if (!background || !ChapterManager::Instance) return;
    const GameMode mode = background->GetLevelGameMode();
    // Daily puzzles use picture 1; level numbers below 1 are looked up as level 1.
    const int id = mode == GameMode::Daily
                       ? 1
                       : ChapterManager::Instance->GetLevelSet(mode, std::max(1, background->GetLevelNo())).backgroundId;
    if (id != shownId_) Load(id, mode);
}

void PlayBackdrop::Load(int backgroundId, GameMode mode) {
    // Noted before loading, so a picture that fails to load is not tried again every frame.
    shownId_ = backgroundId;
    IRenderer* renderer = engine().renderer();
    if (!renderer) return;
    const std::string folder = mode == GameMode::Daily ? "Daily" : "Progress";
    picture->texture = renderer->LoadImage(backgroundsRoot + "/" + folder + "/" + std::to_string(backgroundId) + ".png");
    const TextureSize size = renderer->GetTextureSize(picture->texture);
    const Camera& camera = engine().mainCamera();
    if (size.width <= 0 || size.height <= 0) return;
    // Cover: the picture fills the view, cropping whichever side is longer.
    const float scale = std::max(camera.visibleWidth() / static_cast<float>(size.width),
                                 camera.visibleHeight() / static_cast<float>(size.height));
    // A 1000 by 1000 picture in a 5 by 10 view gives 0.005 and 0.01; the larger wins, so it
    // becomes 10 by 10.
    picture->size = {static_cast<float>(size.width) * scale, static_cast<float>(size.height) * scale};
}

}  // namespace lexiloop
