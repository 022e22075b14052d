#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/flow/GameMode.h"
#include "core/flow/LevelSetData.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Weak.h"
#include "platform/render/Color.h"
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
// Owns its node tree under the scene root; the engine, assets and preferences are borrowed.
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

    BackgroundController(Engine& engine, const AssetLoader& assets, const IPreferences& preferences);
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
    void SetDarkModeOn();
    void SetDarkModeOff();
    void RefreshScale();

    // The home picture for the local day now (cycles through mainBgIds at local midnight).
    Picture GetMainBackground() const;
    // The picture of the level's set (the id less 100 when that one is missing); none when neither is.
    std::optional<Picture> GetLevelBackground(GameMode gameMode, int levelNo) const;
    bool IsMainBackground() const { return mainBgSet; }
    // The picture in the main renderer.
    const Picture& CurrentPicture() const { return current_; }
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
    void ShowPicture(Sprite* sprite, const Picture& picture);
    void KillChange();

    Engine& engine_;
    PictureLoader pictures_;
    Node* root_ = nullptr;
    Picture current_;
    Picture incoming_;
    SequencePtr change_;
    std::uint64_t preload_ = 0;
};

}  // namespace lexiloop
