#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/flow/GameMode.h"
#include "core/flow/LevelSetData.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Weak.h"
#include "platform/engine/Vector2.h"
#include "platform/render/BackgroundPainter.h"
#include "platform/render/Color.h"
#include "platform/render/TextureSize.h"
#include "shell/background/Picture.h"
#include "shell/background/PictureLoader.h"

namespace lexiloop {

class AssetLoader;
class Camera;
class Engine;
class IPreferences;
class Node;
class Sprite;

// The full-screen picture behind every screen: the home picture of the day, the level set's picture
// in a level, a quick fade between them and the slow two-picture slide into a new level set.
// With a painter, a window larger than the committed pictures gets each shown picture painted at
// its size on screen, swapped in when ready. Only the pictures on screen or read ahead keep
// their textures. Owns its node tree under the scene root; the engine, assets, preferences and
// painter are borrowed.
class BackgroundController {
public:
    static BackgroundController* Instance;

    static constexpr float bgWidth = 5.12f;
    static constexpr float bgHeight = 10.24f;
    static constexpr std::array<int, 12> mainBgIds{199, 198, 197, 196, 192, 189, 188, 185, 178, 168, 163, 161};
    // Drawn below everything else on screen.
    static constexpr int SORTING_ORDER = -1000;
    // The designer's picture, shown when the home picture of the day is missing.
    static constexpr const char* FALLBACK_PICTURE = "Backgrounds/Daily/1";
    // A level's picture is read ahead this long after it was asked for, off the start-up's path.
    static constexpr double PRELOAD_DELAY_SECONDS = 0.5;
    // The committed pictures' height in pixels; drawn this much taller they look soft.
    static constexpr int COMMITTED_HEIGHT = 1080;
    static constexpr float SHARPEN_ABOVE = 1.1f;
    // A window's size must hold this long before its pictures are painted (a drag resizes often).
    static constexpr double SETTLE_SECONDS = 0.3;

    BackgroundController(Engine& engine, const AssetLoader& assets, const IPreferences& preferences,
                         BackgroundPainter* painter = nullptr);
    ~BackgroundController();
    BackgroundController(const BackgroundController&) = delete;
    BackgroundController& operator=(const BackgroundController&) = delete;

    void SetMainBackgroundImmediate();
    void SetMainBackground(std::function<void()> completeCallback);
    void SetLevelBackground(GameMode gameMode, int levelNo, std::function<void()> completeCallback);
    // Reads the level's picture ahead, shown nowhere, so its level later starts without the wait.
    void PreloadLevelBackground(GameMode gameMode, int levelNo);
    void AnimateLevelSetChange(int newLevelNo, std::function<void()> completeCallback);
    void AnimateChangeFast(const Picture& newBackground, std::function<void()> completeCallback);
    void AnimateChangeSlow(const Picture& newBackground, const LevelSetData& newLevelSet,
                           std::function<void()> completeCallback);
    // Ends a running change at once on the picture coming in, without its completion: for the
    // first screen of a start, which has no picture of its own to come from.
    void CompleteChange();
    void SetDarkModeOn();
    void SetDarkModeOff();
    void RefreshScale();

    // The home picture for the local day now (cycles through mainBgIds at local midnight).
    Picture GetMainBackground() const;
    // The picture of the level's set (the id less 100 when that one is missing); none when neither is.
    std::optional<Picture> GetLevelBackground(GameMode gameMode, int levelNo) const;
    bool IsMainBackground() const { return mainBgSet; }
    // While the slow two-picture slide into a new level set runs.
    bool IsLevelSetChangeRunning() const { return change_ != nullptr && slowChange_; }
    // The picture in the main renderer.
    const Picture& CurrentPicture() const { return current_; }
    // The pixel size pictures are painted at for this window; empty while the committed ones do.
    TextureSize SharpSize() const { return sharpSize_; }
    // Follows the window's size and takes finished paintings in; its watcher calls it each frame.
    void Tick();
    Node& node() const { return *root_; }

    Weak<Camera> mainCam;
    Sprite* backgroundRenderer = nullptr;
    Sprite* backgroundTransitionRenderer = nullptr;
    Sprite* backgroundBaseRenderer = nullptr;
    float transitionDuration = 0.3f;
    bool mainBgSet = true;
    int setLevelNo = -1;
    bool darkMode = false;
    Color normalColor = Color::White();
    Color normalColorFade{1, 1, 1, 0};

private:
    struct Sharp {
        TextureHandle texture;
        TextureSize size;
    };

    void ShowPicture(Sprite* sprite, const Picture& picture);
    void KillChange();
    // The committed picture, or its painting at the window's size when there is one.
    std::optional<Picture> Load(const std::string& path) const;
    TextureSize WantedSharpSize() const;
    bool InUse(const std::string& path) const;
    void RequestSharp(const std::string& path);
    void AdoptSharp(BackgroundPainter::Result result);
    // Releases the textures of pictures neither shown nor read ahead.
    void ForgetUnused();
    // A level's picture is being shown: the one read ahead need no longer be kept.
    void ForgetPreload();

    Engine& engine_;
    PictureLoader pictures_;
    Node* root_ = nullptr;
    Picture current_;
    Picture incoming_;
    std::string transitionPath_;  // what the transition renderer shows
    std::string preloaded_;
    SequencePtr change_;
    bool slowChange_ = false;
    std::uint64_t preload_ = 0;

    const AssetLoader& assets_;
    BackgroundPainter* painter_;
    Vector2 screen_;
    double screenChangedAt_ = 0;
    bool settled_ = false;
    TextureSize sharpSize_;
    std::map<std::string, Sharp> sharp_;
    std::map<std::string, TextureSize> asked_;
    mutable std::map<std::string, TextureHandle> loaded_;  // committed pictures' textures
};

}  // namespace lexiloop
