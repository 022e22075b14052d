#include "shell/background/BackgroundController.h"

#include <algorithm>
#include <cmath>

#include "core/flow/ChapterManager.h"
#include "platform/Log.h"
#include "platform/MemoryRelease.h"
#include "platform/assets/AssetLoader.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Wait.h"
#include "platform/render/IRenderer.h"
#include "platform/render/ImageFile.h"
#include "platform/engine/Sprite.h"
#include "platform/storage/IPreferences.h"
#include "services/utils/TimeUtil.h"
#include "services/utils/Utils.h"
#include "shell/audio/AudioManager.h"
#include "shell/background/MaterialReferences.h"

namespace lexiloop {

BackgroundController* BackgroundController::Instance = nullptr;

namespace {

// Hangs on the root node and passes the engine's frame update to the controller. It holds a plain
// reference, so it must not outlive the controller, whose destructor destroys the root.
class BackgroundWatch : public Behaviour {
public:
    explicit BackgroundWatch(BackgroundController& controller) : controller_(controller) {}

protected:
    void Update(float) override { controller_.Tick(); }

private:
    BackgroundController& controller_;
};

Sprite* MakePictureSprite(Node& parent, const char* name, int sortingOrder) {
    auto* sprite = parent.CreateChild(name)->AddComponent<Sprite>();
    sprite->size = {BackgroundController::bgWidth, BackgroundController::bgHeight};
    sprite->sortingOrder = sortingOrder;
    return sprite;
}

// While a level-set change shrinks the pictures to cards, each gets a white frame and a soft
// shadow under it, in the picture's own units so they shrink and slide with it.
constexpr float kCardBorder = 0.16f;
constexpr float kCardCorner = 0.3f;

void MakeCard(Sprite& picture) {
    Node* card = picture.node().CreateChild("Card");
    // The border counts on both sides: a 5.12 by 10.24 picture gets a card of 5.44 by 10.56.
    const Vector2 size{BackgroundController::bgWidth + 2 * kCardBorder, BackgroundController::bgHeight + 2 * kCardBorder};
    auto* shadow = card->CreateChild("Shadow")->AddComponent<Sprite>();
    shadow->shape = Sprite::Shape::SoftShadow;
    shadow->size = size;
    shadow->cornerRadius = kCardCorner;
    shadow->blur = 0.4f;
    shadow->color = Color::FromBytes(0x14, 0x0C, 0x28, 0x70);
    shadow->node().SetLocalPosition({0.0f, -0.22f, 0.0f});
    auto* frame = card->CreateChild("Frame")->AddComponent<Sprite>();
    frame->shape = Sprite::Shape::RoundedRect;
    frame->size = size;
    frame->cornerRadius = kCardCorner;
    frame->color = Color::FromBytes(0xFF, 0xFC, 0xF6);
    card->SetActive(false);
}

// Shows (or hides) a picture's card, just under the picture in drawing order.
void ShowCard(Sprite& picture, bool on) {
    Node* card = picture.node().Find("Card");
    if (!card) return;
    card->SetActive(on);
    // The orders are taken from the picture's order at this moment, so a caller that moves the
    // picture must do so first. At -1000 the frame gets -1001 and the shadow -1002; at -1005 they
    // get -1006 and -1007, still above the base at -1010.
    card->Find("Frame")->GetComponent<Sprite>()->sortingOrder = picture.sortingOrder - 1;
    card->Find("Shadow")->GetComponent<Sprite>()->sortingOrder = picture.sortingOrder - 2;
}

}  // namespace

// Builds the sprites but shows no picture yet. The painter is kept only when the engine has a
// renderer, which lets the painting code use the renderer without a null check. As mainBgSet
// starts true, SetMainBackground does nothing until a level picture has been set; the first home
// picture comes from SetMainBackgroundImmediate.
BackgroundController::BackgroundController(Engine& engine, const AssetLoader& assets, const IPreferences& preferences,
                                           BackgroundPainter* painter)
    : engine_(engine), pictures_(assets, engine.renderer()), assets_(assets), painter_(engine.renderer() ? painter : nullptr) {
    root_ = engine.scene().root().CreateChild("Background");
    root_->AddComponent<BackgroundWatch>(*this);
    // The base sits below both pictures; the transition picture draws over the main one in the
    // fast change (same order, later in the tree) and under it in the slow one.
    backgroundBaseRenderer = MakePictureSprite(*root_, "Base", SORTING_ORDER - 10);
    backgroundBaseRenderer->shape = Sprite::Shape::Rect;
    backgroundRenderer = MakePictureSprite(*root_, "Picture", SORTING_ORDER);
    backgroundTransitionRenderer = MakePictureSprite(*root_, "Transition", SORTING_ORDER);
    MakeCard(*backgroundRenderer);
    MakeCard(*backgroundTransitionRenderer);
    mainCam = &engine.mainCamera();

    backgroundTransitionRenderer->node().SetActive(false);
    backgroundBaseRenderer->node().SetActive(false);
    RefreshScale();
    if (preferences.GetInt("DarkMode", 0) == 1) SetDarkModeOn();
    else SetDarkModeOff();
}

BackgroundController::~BackgroundController() {
    // Comes before the nodes are destroyed, because ending a change still writes to the sprites.
    KillChange();
    if (!root_->isDestroyed()) root_->Destroy();
    if (IRenderer* renderer = engine_.renderer()) {
        for (const auto& [path, sharp] : sharp_) renderer->ReleaseTexture(sharp.texture);
    }
}

void BackgroundController::RefreshScale() {
    Camera* camera = mainCam.Get();
    if (!camera) return;
    const float size = camera->orthographicSize;
    // The larger ratio wins, so the picture covers the view and overflows on the other axis. With
    // an orthographic size of 5.12 and an aspect of 1, height needs 1 and width needs 2; the scale
    // becomes 2.
    const float scale = std::max(2 * size / bgHeight, 2 * size * camera->aspect() / bgWidth);
    root_->SetLocalScale(scale);
}

// A painting wins over the committed file. A texture read from a file is noted in loaded_ even
// though the method is const, since ForgetUnused and AdoptSharp find there what they have to
// release.
std::optional<Picture> BackgroundController::Load(const std::string& path) const {
    if (auto it = sharp_.find(path); it != sharp_.end()) return Picture{path, it->second.texture};
    auto picture = pictures_.LoadPng(path);
    if (picture && picture->texture) loaded_[path] = picture->texture;
    return picture;
}

Picture BackgroundController::GetMainBackground() const {
    const int day = (TimeUtil::GetNow() - Utils::GetZeroDate()).Days();
    // The second remainder keeps the index within 0 to 11 for days before the zero date too: day
    // 25 gives 1 (picture 198), and day -1 gives -1, then 11 (picture 161).
    const int index = ((day % 12) + 12) % 12;
    auto picture = Load("Backgrounds/Progress/" + std::to_string(mainBgIds[index]));
    if (!picture) picture = Load(FALLBACK_PICTURE);
    return picture.value_or(Picture{});
}

void BackgroundController::SetMainBackgroundImmediate() {
    KillChange();
    setLevelNo = -1;
    mainBgSet = true;
    backgroundTransitionRenderer->node().SetActive(false);
    backgroundBaseRenderer->node().SetActive(false);
    ShowPicture(backgroundRenderer, GetMainBackground());
    // Has to be cleared before ForgetUnused, because a path still named here counts as in use and
    // would keep its textures.
    transitionPath_.clear();
    ForgetUnused();
}

void BackgroundController::SetMainBackground(std::function<void()> completeCallback) {
    // Returning here drops the callback without calling it, so a caller must not wait for it when
    // the home picture is already set.
    if (mainBgSet) return;
    setLevelNo = -1;
    mainBgSet = true;
    AnimateChangeFast(GetMainBackground(), std::move(completeCallback));
}

void BackgroundController::SetLevelBackground(GameMode gameMode, int levelNo, std::function<void()> completeCallback) {
    if (!mainBgSet && setLevelNo == levelNo) return;
    setLevelNo = levelNo;
    mainBgSet = false;
    ForgetPreload();
    const auto picture = GetLevelBackground(gameMode, levelNo);
    if (!picture) {
        const LevelSetData levelSet = ChapterManager::Instance ? ChapterManager::Instance->GetLevelSet(gameMode, levelNo)
                                                                : LevelSetData{};
        Log::Warning("[BackgroundController] No picture for background " + std::to_string(levelSet.backgroundId));
    }
    AnimateChangeFast(picture.value_or(Picture{}), std::move(completeCallback));
}

std::optional<Picture> BackgroundController::GetLevelBackground(GameMode gameMode, int levelNo) const {
    const LevelSetData levelSet = ChapterManager::Instance ? ChapterManager::Instance->GetLevelSet(gameMode, levelNo)
                                                            : LevelSetData{};
    const std::string folder = std::string("Backgrounds/") + (gameMode == GameMode::Daily ? "Daily" : "Progress") + "/";
    auto picture = Load(folder + std::to_string(levelSet.backgroundId));
    if (!picture) picture = Load(folder + std::to_string(static_cast<long long>(levelSet.backgroundId) - 100));
    return picture;
}

void BackgroundController::PreloadLevelBackground(GameMode gameMode, int levelNo) {
    // The renderer keeps what it has read; this only reads it, after the screen asking for it
    // has had its first frames.
    engine_.routines().Stop(preload_);
    preload_ = engine_.routines().Start(root_, [this, gameMode, levelNo]() -> Routine {
        co_await WaitRealSeconds(PRELOAD_DELAY_SECONDS);
        // Being named in preloaded_ is what keeps the texture through ForgetUnused. There is one
        // such slot, so a later preload takes the protection away from the earlier picture.
        if (const auto picture = GetLevelBackground(gameMode, levelNo)) preloaded_ = picture->path;
    });
}

void BackgroundController::AnimateLevelSetChange(int newLevelNo, std::function<void()> completeCallback) {
    mainBgSet = false;
    ForgetPreload();
    const LevelSetData levelSet = ChapterManager::Instance
                                      ? ChapterManager::Instance->GetLevelSet(GameMode::Progress, newLevelNo)
                                      : LevelSetData{};
    auto picture = Load("Backgrounds/Progress/" + std::to_string(levelSet.backgroundId));
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(AudioManager::bgTransition);
    AnimateChangeSlow(picture.value_or(Picture{}), levelSet, std::move(completeCallback));
}

void BackgroundController::ForgetPreload() {
    // What was read ahead was for the level now starting (or one no longer coming): from here on
    // it is kept only while shown, not for the rest of the session.
    engine_.routines().Stop(preload_);
    preload_ = 0;
    preloaded_.clear();
}

void BackgroundController::AnimateChangeFast(const Picture& newBackground, std::function<void()> completeCallback) {
    KillChange();
    incoming_ = newBackground;
    backgroundBaseRenderer->node().SetActive(false);
    backgroundTransitionRenderer->node().SetActive(true);
    ShowPicture(backgroundTransitionRenderer, newBackground);
    backgroundTransitionRenderer->color = normalColorFade;
    TweenRunner& tweens = engine_.tweens();
    change_ = tweens.Sequence();
    slowChange_ = false;
    change_->Append(tweens.Color(backgroundTransitionRenderer, normalColor, transitionDuration));
    change_->OnComplete([this, callback = std::move(completeCallback)] {
        change_.reset();
        backgroundTransitionRenderer->node().SetActive(false);
        ShowPicture(backgroundRenderer, incoming_);
        transitionPath_.clear();
        ForgetUnused();
        if (callback) callback();
    });
}

void BackgroundController::AnimateChangeSlow(const Picture& newBackground, const LevelSetData& newLevelSet,
                                             std::function<void()> completeCallback) {
    KillChange();
    incoming_ = newBackground;
    TweenRunner& tweens = engine_.tweens();

    // The base shows the finished set's radial colours, then turns to the new set's.
    if (MaterialReferences::Instance) {
        auto material = MaterialReferences::Instance->GetMaterial(MaterialRefTypes::BgTransitionGradientLevelSet);
        backgroundBaseRenderer->material = material;
        auto fade = tweens.Sequence();
        fade->SetUpdate(TimeMode::Real);
        fade->SetLink(&backgroundBaseRenderer->node());
        fade->Insert(0.75f, tweens.MaterialColor(material, std::string(Material::CENTER_COLOR),
                                                 newLevelSet.bgTransitionInsideColor, 0.5f));
        fade->Insert(0.75f, tweens.MaterialColor(material, std::string(Material::OUTSIDE_COLOR),
                                                 newLevelSet.bgTransitionOutsideColor, 0.5f));
    }

    Node& picture = backgroundRenderer->node();
    Node& transition = backgroundTransitionRenderer->node();
    backgroundBaseRenderer->node().SetActive(true);
    transition.SetActive(true);
    ShowPicture(backgroundTransitionRenderer, newBackground);
    backgroundTransitionRenderer->color = normalColor;
    transition.SetLocalPosition({4, 0, 0});
    transition.SetLocalScale(0.5f);
    backgroundTransitionRenderer->sortingOrder -= 5;
    ShowCard(*backgroundRenderer, true);
    ShowCard(*backgroundTransitionRenderer, true);

    change_ = tweens.Sequence();
    slowChange_ = true;
    change_->Insert(0, tweens.Scale(&picture, 0.5f, 0.75f));
    change_->Insert(0.75f, tweens.LocalMove(&picture, picture.localPosition() - Vector3{bgWidth, 0, 0}, 0.75f));
    change_->Insert(0.75f, tweens.LocalMove(&transition, Vector3{0, 0, 0}, 0.75f));
    change_->Insert(1.5f, tweens.Scale(&transition, 1.0f, 0.75f));
    change_->OnComplete([this, callback = std::move(completeCallback)] {
        change_.reset();
        backgroundTransitionRenderer->node().SetActive(false);
        ShowPicture(backgroundRenderer, incoming_);
        for (Sprite* sprite : {backgroundRenderer, backgroundTransitionRenderer}) {
            sprite->node().SetLocalScale(1.0f);
            sprite->node().SetLocalPosition({0, 0, 0});
        }
        backgroundBaseRenderer->node().SetActive(false);
        backgroundTransitionRenderer->sortingOrder += 5;
        ShowCard(*backgroundRenderer, false);
        ShowCard(*backgroundTransitionRenderer, false);
        transitionPath_.clear();
        ForgetUnused();
        if (callback) callback();
    });
}

// Tints by a grey of 0.75 instead of white. The main sprite changes at once; the transition sprite
// takes the new colours when the next change starts.
void BackgroundController::SetDarkModeOn() {
    darkMode = true;
    normalColor = {0.75f, 0.75f, 0.75f, 1};
    normalColorFade = {0.75f, 0.75f, 0.75f, 0};
    backgroundRenderer->color = normalColor;
}

void BackgroundController::SetDarkModeOff() {
    darkMode = false;
    normalColor = Color::White();
    normalColorFade = {1, 1, 1, 0};
    backgroundRenderer->color = normalColor;
}

// Binds a picture to a sprite and records its path, which InUse relies on, so sprites should get a
// new picture through here. A painting in sharp_ replaces the texture the picture carries, and a
// painting is requested if there is none at the current size. Hiding the transition sprite does
// not clear its path; the caller does that.
void BackgroundController::ShowPicture(Sprite* sprite, const Picture& picture) {
    if (sprite == backgroundRenderer) current_ = picture;
    if (sprite == backgroundTransitionRenderer) transitionPath_ = picture.path;
    const auto sharp = sharp_.find(picture.path);
    sprite->texture = sharp != sharp_.end() ? sharp->second.texture : picture.texture;
    if (picture) RequestSharp(picture.path);
    // An empty picture shows nothing rather than a plain white sheet.
    sprite->SetEnabled(static_cast<bool>(picture));
}

void BackgroundController::CompleteChange() {
    if (!change_) return;
    KillChange();
    backgroundTransitionRenderer->node().SetActive(false);
    backgroundBaseRenderer->node().SetActive(false);
    transitionPath_.clear();
    ForgetUnused();
}

// Ends a running change at its target without waiting. It leaves the base and the transition
// sprite's visibility alone, so each caller that goes on showing pictures sets those itself.
void BackgroundController::KillChange() {
    // A change cut short by a newer one leaves its pictures where the newer one expects them.
    if (!change_) return;
    auto running = std::move(change_);
    running->Kill();
    // The slow change alone lowers the order. Setting the constant rather than adding 5 is right
    // for a fast change too, where nothing was lowered.
    if (backgroundTransitionRenderer->sortingOrder != SORTING_ORDER) backgroundTransitionRenderer->sortingOrder = SORTING_ORDER;
    ShowCard(*backgroundRenderer, false);
    ShowCard(*backgroundTransitionRenderer, false);
    for (Sprite* sprite : {backgroundRenderer, backgroundTransitionRenderer}) {
        sprite->node().SetLocalScale(1.0f);
        sprite->node().SetLocalPosition({0, 0, 0});
    }
    ShowPicture(backgroundRenderer, incoming_);
}

}  // namespace lexiloop

namespace lexiloop {

// Rescales the root in the same frame as a new window size, but looks at paintings only after the
// size has held for SETTLE_SECONDS. With sizes changing at 1.0 and 1.2 seconds, the wanted size is
// worked out in the first frame from 1.5 on, and then not again until the next change.
void BackgroundController::Tick() {
    const Vector2 screen = engine_.screenSize();
    if (!(screen == screen_)) {
        screen_ = screen;
        RefreshScale();
        screenChangedAt_ = engine_.realTime();
        settled_ = false;
    }
    if (!painter_) return;
    // Taken before the settle check, so a painting that finishes while the window is being resized
    // is still handled and its request struck off.
    for (BackgroundPainter::Result& result : painter_->TakeFinished()) AdoptSharp(std::move(result));
    if (settled_ || engine_.realTime() - screenChangedAt_ < SETTLE_SECONDS) return;
    settled_ = true;
    const TextureSize wanted = WantedSharpSize();
    if (wanted == sharpSize_) return;
    sharpSize_ = wanted;
    // The old requests were for another size and would no longer match. Paintings of the old size
    // stay on screen until the new ones arrive, and late results of that size are dropped in
    // AdoptSharp.
    asked_.clear();
    if (!(wanted == TextureSize{})) {
        for (const std::string* path : {&current_.path, &transitionPath_}) RequestSharp(*path);
        return;
    }
    // Small enough again for the committed pictures.
    std::map<std::string, Sharp> gone = std::exchange(sharp_, {});
    // With sharp_ already emptied, Load goes to the committed files instead of returning a
    // painting that is about to be released.
    if (incoming_) incoming_ = Load(incoming_.path).value_or(Picture{});
    if (current_) ShowPicture(backgroundRenderer, Load(current_.path).value_or(Picture{}));
    if (!transitionPath_.empty()) ShowPicture(backgroundTransitionRenderer, Load(transitionPath_).value_or(Picture{}));
    // Released last, once the sprites and the kept pictures no longer point to these textures.
    for (const auto& [path, sharp] : gone) engine_.renderer()->ReleaseTexture(sharp.texture);
}

// Gives the picture's height and width in screen pixels, or an empty size when the committed
// picture is to be used. It reads the root's scale, so RefreshScale must have run for this window.
// A view 2160 pixels high with an orthographic size of 5.12 has 210.94 pixels per unit; at scale 1
// that makes 1080 by 2160.
TextureSize BackgroundController::WantedSharpSize() const {
    const Camera* camera = mainCam.Get();
    if (!camera || camera->orthographicSize <= 0) return {};
    // The picture covers the camera's view at the root's scale.
    const float pixelsPerUnit = camera->pixelSize().y / (2 * camera->orthographicSize);
    const float scale = root_->localScale().x * pixelsPerUnit;
    const TextureSize size{static_cast<int>(std::lround(bgWidth * scale)), static_cast<int>(std::lround(bgHeight * scale))};
    // The limit is 1080 * 1.1 = 1188 pixels: a height of 1188 keeps the committed picture, 1189
    // asks for a painting.
    if (size.height <= COMMITTED_HEIGHT * SHARPEN_ABOVE) return {};
    // The product is taken as long long because two large sides could overflow an int.
    if (size.height > ImageFile::MAX_SIDE || static_cast<long long>(size.width) * size.height > ImageFile::MAX_PIXELS)
        return {};
    return size;
}

bool BackgroundController::InUse(const std::string& path) const {
    // The empty path is ruled out first, since transitionPath_ is empty between changes and would
    // match it.
    return !path.empty() && (path == current_.path || path == transitionPath_ || path == incoming_.path);
}

// Called each time a picture is shown, so it stops early when a painting of this size exists or
// has been asked for. An entry in asked_ is removed when its result arrives, even a failed one, so
// showing the picture again can ask again.
void BackgroundController::RequestSharp(const std::string& path) {
    if (!painter_ || path.empty() || sharpSize_ == TextureSize{}) return;
    if (auto it = sharp_.find(path); it != sharp_.end() && it->second.size == sharpSize_) return;
    if (auto it = asked_.find(path); it != asked_.end() && it->second == sharpSize_) return;
    const auto committed = assets_.Locate(path + ".png");
    const std::string prefix = "Backgrounds/";
    if (!committed || path.rfind(prefix, 0) != 0) return;
    asked_[path] = sharpSize_;
    // The painter gets the name without the folder prefix: Backgrounds/Progress/199 is sent as
    // Progress/199, and AdoptSharp puts the prefix back.
    painter_->Request(path.substr(prefix.size()), *committed, sharpSize_.width, sharpSize_.height);
}

// Takes a finished painting in place of the textures its picture had. A result that failed, has
// the wrong size or belongs to a picture no longer in use changes nothing on screen.
void BackgroundController::AdoptSharp(BackgroundPainter::Result result) {
    const std::string path = "Backgrounds/" + result.picture;
    const TextureSize size{result.width, result.height};
    // The size is compared too, so a late result for an old size does not strike off the newer
    // request for the same picture.
    if (auto it = asked_.find(path); it != asked_.end() && it->second == size) asked_.erase(it);
    if (result.pixels.Empty()) {
        Log::Warning("[BackgroundController] Cannot paint " + path + ": " + result.error);
        return;
    }
    // A size the window has since left, or a picture no longer shown.
    if (!(size == sharpSize_) || !InUse(path)) return;
    IRenderer& renderer = *engine_.renderer();
    // What the painting replaces goes before its texture is made (no frame is drawn between),
    // so a renderer that copies the painting never holds the old picture beside both.
    if (auto it = sharp_.find(path); it != sharp_.end()) {
        renderer.ReleaseTexture(it->second.texture);
        sharp_.erase(it);
    }
    if (auto it = loaded_.find(path); it != loaded_.end()) {
        renderer.ReleaseTexture(it->second);
        loaded_.erase(it);
    }
    // Both old textures are gone by now, so if this fails the Load below has to read the committed
    // file again.
    TextureHandle texture = renderer.AdoptTexture(std::move(result.pixels));
    if (texture) {
        sharp_[path] = {texture, size};
    } else if (auto committed = Load(path)) {
        Log::Warning("[BackgroundController] Cannot keep the painting of " + path + "; the committed picture shows");
        texture = committed->texture;
    }
    // These copies still hold the handle released above, so they are replaced even when no new
    // texture could be had. The sprites keep handles of their own and are updated next.
    for (Picture* picture : {&current_, &incoming_}) {
        if (picture->path == path) picture->texture = texture;
    }
    if (current_.path == path) backgroundRenderer->texture = texture;
    if (transitionPath_ == path) backgroundTransitionRenderer->texture = texture;
    ReleaseFreedMemory();
    engine_.InvalidateFrame();
}

// Releases what is neither in use nor preloaded, from both maps. Callers first settle current_ and
// transitionPath_; a stale path would keep its textures, and a path cleared too early would lose a
// texture still on screen.
void BackgroundController::ForgetUnused() {
    IRenderer* renderer = engine_.renderer();
    if (!renderer) return;
    const auto unused = [this](const std::string& path) { return !InUse(path) && path != preloaded_; };
    const std::size_t before = sharp_.size() + loaded_.size();
    for (auto it = sharp_.begin(); it != sharp_.end();) {
        if (!unused(it->first)) {
            ++it;
            continue;
        }
        renderer->ReleaseTexture(it->second.texture);
        it = sharp_.erase(it);
    }
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        if (!unused(it->first)) {
            ++it;
            continue;
        }
        renderer->ReleaseTexture(it->second);
        it = loaded_.erase(it);
    }
    // Memory is handed back only when the maps have shrunk, so a change that released nothing
    // skips that work.
    if (sharp_.size() + loaded_.size() < before) ReleaseFreedMemory();
}

}  // namespace lexiloop
