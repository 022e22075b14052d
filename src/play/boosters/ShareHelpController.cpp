/*
 * Renders a still picture of a level, with its title, board and letters, through a camera of its
 * own. LiveScene collects what the running game shows, and Shoot lays it out on the rig, draws it
 * into a render target and reads the pixels back. Build makes the rig's fixed nodes once, while
 * tiles and letters are made anew for each shot. Since Shoot takes everything from the Scene it is
 * given, it can also draw one that was put together elsewhere.
 */
#include "play/boosters/ShareHelpController.h"

#include <algorithm>

#include "core/flow/ChapterManager.h"
#include "core/flow/GameStateManager.h"
#include "core/level/WordText.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"
#include "platform/render/IRenderer.h"
#include "play/GameSceneController.h"
#include "play/GameUI.h"
#include "play/board/BoardController.h"
#include "play/board/BoardItem.h"
#include "play/boosters/ShareHelpLetterItem.h"
#include "services/utils/Utils.h"
#include "shell/background/BackgroundController.h"

namespace lexiloop {

namespace {
constexpr float TITLE_Y = 2.12f;
constexpr float LETTERS_Y = -1.86f;
constexpr float LETTER_STEP = 0.74f;
constexpr float LETTER_ROW_WIDTH = 4.8f;
const Color CLEAR_COLOR = Color::FromBytes(0x1B, 0x2A, 0x41);

void Build(Node& rig) {
    auto* controller = rig.AddComponent<ShareHelpController>();
    Node* cameraNode = rig.CreateChild("TargetCamera");
    controller->TargetCamera = cameraNode->AddComponent<Camera>();
    controller->TargetCamera->background = CLEAR_COLOR;
    // The camera draws just the picture layer, which keeps the live play screen out of the shot.
    controller->TargetCamera->cullingMask = 1u << ShareHelpController::PICTURE_LAYER;
    // Stays off except while Shoot is at work.
    controller->TargetCamera->SetEnabled(false);

    Node* background = rig.CreateChild("Background");
    controller->BackgroundRenderer = background->AddComponent<Sprite>();
    controller->BackgroundRenderer->size = {ShareHelpController::bgWidth, ShareHelpController::bgHeight};
    controller->BackgroundRenderer->sortingOrder = -100;

    // The level's name at the top, light on a soft dark copy so it reads on every picture.
    Node* shadow = rig.CreateChild("TitleShadow");
    shadow->SetLocalPosition({0.02f, TITLE_Y - 0.035f, 0});
    controller->titleShadow = shadow->AddComponent<TextMesh>();
    controller->titleShadow->fontSize = 0.4f;
    controller->titleShadow->color = Color::FromBytes(0x1E, 0x14, 0x32, 0x90);
    controller->titleShadow->sortingOrder = 200;
    Node* title = rig.CreateChild("Title");
    title->SetLocalPosition({0, TITLE_Y, 0});
    controller->titleText = title->AddComponent<TextMesh>();
    controller->titleText->fontSize = 0.4f;
    controller->titleText->color = Color::White();
    controller->titleText->sortingOrder = 201;

    // Two nested roots share the board's placement: the outer one sits in the middle of the band
    // kept for the board, the inner one scales the tiles and centres them on it.
    controller->BoardItemPositionRoot = rig.CreateChild("BoardItemPositionRoot");
    controller->BoardItemRoot = controller->BoardItemPositionRoot->CreateChild("BoardItemRoot");
    controller->LetterItemRoot = rig.CreateChild("LetterItemRoot");
    controller->LetterItemRoot->SetLocalPosition({0, LETTERS_Y, 0});
}

// The daily puzzle goes by name alone; other modes show their number, as in "LEVEL 12".
std::string Title(const LevelModel& level) {
    return level.gameMode == GameMode::Daily ? std::string("DAILY PUZZLE") : "LEVEL " + std::to_string(level.levelNo);
}
}  // namespace

const NodeTemplate& ShareHelpController::Template() {
    static const NodeTemplate rig{"ShareHelpController", Build};
    return rig;
}

// Gathers the scene from the managers that exist. Without a level it comes back with a null level,
// which Shoot answers with an empty shot. The level is held by plain pointer, so the scene doesn't
// keep it alive and should be used while that level is current.
ShareHelpController::Scene ShareHelpController::LiveScene() {
    Scene scene;
    const GameStateManager* state = GameStateManager::Instance;
    scene.level = state ? state->GetLevelModel().get() : nullptr;
    if (!scene.level) return scene;
    const BoardController* board = GameSceneController::Instance ? GameSceneController::Instance->boardController : nullptr;
    // The board's own tiles are preferred, as their models are the ones in play; the level's
    // letters serve when there is no board or it is still empty.
    if (board && !board->GetBoardItems().empty()) {
        for (const BoardItem* tile : board->GetBoardItems()) scene.cells.push_back(tile->GetLetterModel());
    } else {
        scene.cells = scene.level->letters;
    }
    if (ChapterManager::Instance)
        scene.levelSet = ChapterManager::Instance->GetLevelSet(scene.level->gameMode, scene.level->levelNo);
    if (BackgroundController::Instance) scene.background = BackgroundController::Instance->CurrentPicture();
    return scene;
}

// Gives an empty shot if there is no renderer, no level or no render target. The order matters:
// the camera size comes first because the background scale reads it, and the tiles come before
// FitBoard because it needs maxX and maxY.
ShareHelpController::Shot ShareHelpController::Shoot(const Scene& scene) {
    Shot shot;
    IRenderer* renderer = engine().renderer();
    if (!renderer || !scene.level) return shot;
    const int width = RenderTextureSize.width, height = RenderTextureSize.height;
    TargetCamera->SetEnabled(true);
    TargetCamera->targetSize = {static_cast<float>(width), static_cast<float>(height)};
    // The orthographic size is half the visible height in scene units, hence the 0.5.
    TargetCamera->orthographicSize = static_cast<float>(height) * 0.5f / PIXELS_PER_UNIT;

    BackgroundRenderer->texture = scene.background.texture;
    RefreshBackgroundScale();
    titleText->text = titleShadow->text = Title(*scene.level);

    // The previous shot's tiles and letters stay on the rig until now; left in place they would
    // show through in the new picture.
    for (BoardItem* item : _boardItems) item->node().Destroy();
    for (ShareHelpLetterItem* item : _letterItems) item->node().Destroy();
    _boardItems.clear();
    _letterItems.clear();
    maxX = maxY = 0;
    for (const auto& cell : scene.cells) {
        Node* tile = engine().pool().Instantiate(BoardItem::Template(), BoardItemRoot);
        tile->SetLocalScale(1.0f);
        // Cells are one unit wide and tiles are placed by their centre, so the cell at (2, 0) goes
        // to (2.5, 0.5) and covers x from 2 to 3.
        tile->SetLocalPosition({static_cast<float>(cell->position.x) + 0.5f, static_cast<float>(cell->position.y) + 0.5f, 0});
        auto* item = tile->GetComponent<BoardItem>();
        // The cell itself, so the copy shows what the board shows.
        item->Init(cell, scene.levelSet);
        _boardItems.push_back(item);
        maxX = std::max(maxX, cell->position.x);
        maxY = std::max(maxY, cell->position.y);
    }
    FitBoard();
    PlaceLetters(*scene.level);
    // Done after the tiles and letters have been added, so that they are on the layer the camera
    // draws.
    node().SetLayer(PICTURE_LAYER);

    const TextureHandle target = renderer->CreateRenderTarget(width, height);
    if (target) {
        renderer->SetRenderTarget(target);
        renderer->Clear(TargetCamera->background);
        engine().RenderScene(*TargetCamera);
        // The pixels have to be read while the target is still bound. The default target is then
        // restored before this one is released, and the returned texture is made from the pixels,
        // so it outlives the target.
        shot.pixels = renderer->ReadPixels();
        renderer->SetRenderTarget({});
        renderer->ReleaseTexture(target);
        shot.texture = renderer->CreateTexture(shot.pixels);
    }
    // Outside the branch above, so the camera is switched off even when no target could be made.
    TargetCamera->SetEnabled(false);
    return shot;
}

void ShareHelpController::RefreshBackgroundScale() {
    const float size = TargetCamera->orthographicSize;
    const float aspect = static_cast<float>(RenderTextureSize.width) / static_cast<float>(RenderTextureSize.height);
    // The larger of the two ratios covers the whole view: if the height needs 1.2 and the width
    // 1.5, then 1.5 is used and the picture overhangs at top and bottom. The smaller one would
    // leave bare strips.
    const float scale = std::max(2 * size / bgHeight, 2 * size * aspect / bgWidth);
    BackgroundRenderer->node().SetLocalScale(scale);
}

// Takes the largest tile scale at which both the columns and the rows fit, up to the limit the
// play board uses. Both counts must be at least 1, which FitBoard ensures by adding 1 to indices
// that start from 0.
float ShareHelpController::BoardScale(int columns, int rows) const {
    const float width = static_cast<float>(RenderTextureSize.width) / PIXELS_PER_UNIT;
    const float s = std::min((width - BoardWidthMargin) / static_cast<float>(columns),
                             (BoardLimitTop - BoardLimitBottom - BoardHeightMargin) / static_cast<float>(rows));
    return std::clamp(s, 0.0f, BoardController::MAX_TILE_SCALE);
}

void ShareHelpController::FitBoard() {
    const float s = BoardScale(maxX + 1, maxY + 1);
    BoardItemRoot->SetLocalScale({s, s, 1});
    // Tiles extend from 0 to maxX + 1 before scaling, so half the scaled extent is taken off to
    // centre them: 4 columns at scale 0.5 shift by -1 and cover -1 to 1.
    BoardItemRoot->SetLocalPosition(
        {-s * static_cast<float>(maxX + 1) / 2, -s * static_cast<float>(maxY + 1) / 2, 5});
    BoardItemPositionRoot->SetLocalPosition({0, (BoardLimitTop + BoardLimitBottom) / 2, 0});
}

void ShareHelpController::PlaceLetters(const LevelModel& level) {
    const std::u16string longest = WordText::ToUtf16(level.GetLongestWord());
    std::vector<char16_t> letters(longest.begin(), longest.end());
    // The order is fixed by the level number, so every picture of a level shows the same row.
    letters = Utils::Shuffle(letters, level.levelNo);
    // Up to 6 letters keep the full step of 0.74; from 7 on the row width decides, as 4.8 / 7 is
    // about 0.69. The empty check avoids a division by zero.
    const float step = letters.empty() ? 0 : std::min(LETTER_STEP, LETTER_ROW_WIDTH / static_cast<float>(letters.size()));
    // Tiles shrink along with the step, leaving some room between neighbours, and are never
    // enlarged beyond 1.
    const float scale = std::min(1.0f, step / (ShareHelpLetterItem::SIZE + 0.1f));
    // The first centre lies half the row's span to the left: 5 letters run from -1.48 to 1.48, and
    // 8 letters with a step of 0.6 from -2.1 to 2.1.
    float x = letters.empty() ? 0 : -step * static_cast<float>(letters.size() - 1) / 2;
    for (const char16_t letter : letters) {
        Node* node = engine().pool().Instantiate(ShareHelpLetterItem::Template(), LetterItemRoot);
        node->SetLocalPosition({x, 0, 0});
        node->SetLocalScale(scale);
        auto* item = node->GetComponent<ShareHelpLetterItem>();
        item->Init(WordText::ToUtf8(WordText::ToUpper(letter)));
        _letterItems.push_back(item);
        x += step;
    }
}

}  // namespace lexiloop
