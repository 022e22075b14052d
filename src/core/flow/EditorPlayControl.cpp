/*
 * Sends a main scene started without the start-up flag to LoadingScene, then clears the flag, so
 * it counts for one start.
 */
#include "core/flow/EditorPlayControl.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"

namespace lexiloop {

bool EditorPlayControl::isStartedFromLoadingScene = false;

void EditorPlayControl::Start() {
    if (!isStartedFromLoadingScene) engine().scenes().Load("LoadingScene");
    isStartedFromLoadingScene = false;
}

}  // namespace lexiloop
