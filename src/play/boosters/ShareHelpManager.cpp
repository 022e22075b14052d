/*
 * Takes a picture of the live level through a short-lived rig, caches it as pixels and texture,
 * and shares the cached pixels on request. GetShareHelpSprite must run before Share, because Share
 * takes no picture of its own and refuses an empty cache. ClearCache gives the texture back to the
 * renderer, and both the destructor and a new picture go through it.
 */
#include "play/boosters/ShareHelpManager.h"

#include <cstdio>

#include "core/flow/GameStateManager.h"
#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/render/IRenderer.h"
#include "play/boosters/ShareHelpController.h"
#include "services/analytics/LogManager.h"
#include "services/utils/TimeUtil.h"
#include "shell/settings/LinkConfig.h"

namespace lexiloop {

ShareHelpManager* ShareHelpManager::Instance = nullptr;

ShareHelpManager::ShareHelpManager(Engine& engine, IShareSheet* shareSheet) : engine_(engine), shareSheet_(shareSheet) {}

ShareHelpManager::~ShareHelpManager() { ClearCache(); }

TextureHandle ShareHelpManager::GetShareHelpSprite() {
    Node* rig = engine_.pool().Instantiate(ShareHelpController::Template(), &engine_.scene().root());
    // Far from everything the play camera sees.
    rig->SetPosition({SCENE_X, 0, 0});
    // The handle is overwritten below, so the previous texture has to be released first or nothing
    // would refer to it any more.
    ClearCache();
    ShareHelpController::Shot shot = rig->GetComponent<ShareHelpController>()->Shoot(ShareHelpController::LiveScene());
    rig->Destroy();
    // Only the results of the shot outlive the rig: the pixels move into the cache for sharing,
    // the texture handle is kept for display.
    pixels = std::move(shot.pixels);
    _textureCache = shot.texture;
    return _textureCache;
}

void ShareHelpManager::ClearCache() {
    if (_textureCache)
        if (IRenderer* renderer = engine_.renderer()) renderer->ReleaseTexture(_textureCache);
    // Resetting the handle makes a second call harmless, since the release above runs only for a
    // set handle.
    _textureCache = {};
    pixels = PixelBuffer();
}

std::string ShareHelpManager::FileStem() const {
    const LevelModel* level = GameStateManager::Instance ? GameStateManager::Instance->GetLevelModel().get() : nullptr;
    std::string name = "Lexiloop";
    // Level 12 gives "Lexiloop-Level-12", a daily puzzle 12 gives "Lexiloop-Daily-12", and with no
    // level loaded the bare name is used.
    if (level) name += level->gameMode == GameMode::Daily ? "-Daily-" + std::to_string(level->levelNo)
                                                          : "-Level-" + std::to_string(level->levelNo);
    const DateTime now = TimeUtil::GetNow();
    char stamp[32];
    // Zero padding keeps the stamp at 16 characters for four-digit years: a dash, eight digits, a
    // dash, six digits.
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    return name + stamp;
}

ShareResult ShareHelpManager::Share() {
    ShareResult result{ShareOutcome::NotShared, "", "", ""};
    if (pixels.Empty()) {
        result.error = "There is no picture to share.";
        return result;
    }
    // Unlike the empty picture above, a missing share sheet does not return here, so it is logged
    // below as not shared.
    if (!shareSheet_) {
        result.error = "Sharing is not available here.";
    } else {
        ShareRequest request;
        request.picture = pixels;
        request.fileStem = FileStem();
        request.subject = SUBJECT;
        request.text = std::string(INVITATION) + LinkConfig::STORE_PAGE_URL;
        request.link = LinkConfig::STORE_PAGE_URL;
        result = shareSheet_->Share(request);
    }
    LogManager* log = LogManager::Instance;
    if (!log) return result;
    switch (result.outcome) {
        case ShareOutcome::Shared: log->Log("HelpShared", LogParameter("ShareTarget", result.target)); break;
        case ShareOutcome::NotShared: log->Log("HelpNotShared"); break;
        case ShareOutcome::Unknown: log->Log("HelpShareUnknown"); break;
    }
    if (result.outcome == ShareOutcome::NotShared) Log::Warning("[ShareHelpManager] Not shared: " + result.error);
    return result;
}

}  // namespace lexiloop
