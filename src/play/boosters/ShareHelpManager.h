#pragma once

#include <string>

#include "platform/render/PixelBuffer.h"
#include "platform/render/TextureHandle.h"
#include "platform/share/IShareSheet.h"

namespace lexiloop {

class Engine;

// Takes the share-for-help picture of the live level and hands it to the share sheet. Keeps the
// last picture (pixels and texture) until ClearCache, so it lives as long as the popup that
// shows it. The engine and the share sheet are borrowed; without a share sheet nothing is shared.
class ShareHelpManager {
public:
    static ShareHelpManager* Instance;
    static constexpr const char* SUBJECT = "Lexiloop - Word Search Puzzle";
    static constexpr const char* INVITATION =
        "Can you find the missing words? I\u2019m stuck at this level in Lexiloop! Download the game and let\u2019s play "
        "together! ";
    static constexpr float SCENE_X = 100.0f;

    ShareHelpManager(Engine& engine, IShareSheet* shareSheet);
    ~ShareHelpManager();
    ShareHelpManager(const ShareHelpManager&) = delete;
    ShareHelpManager& operator=(const ShareHelpManager&) = delete;

    // A new picture of the level as it stands; the empty handle when nothing could be drawn.
    TextureHandle GetShareHelpSprite();
    // Shares the cached picture and logs how it went; NotShared with the reason when it was not
    // (no picture, no share sheet, the file could not be written).
    ShareResult Share();
    void ClearCache();

    TextureHandle _textureCache;
    PixelBuffer pixels;

private:
    std::string FileStem() const;

    Engine& engine_;
    IShareSheet* shareSheet_;
};

}  // namespace lexiloop
