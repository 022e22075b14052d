#pragma once

#include <string>

#include "core/flow/GameMode.h"
#include "platform/engine/Behaviour.h"

namespace lexiloop {

class Sprite;

// The picture behind the play screen, following the level the background controller was last
// set to, scaled to cover the camera. Reads the level set's picture by its background id.
class PlayBackdrop : public Behaviour {
public:
    Sprite* picture = nullptr;
    std::string backgroundsRoot;

protected:
    void Update(float dt) override;

private:
    void Load(int backgroundId, GameMode mode);
    int shownId_ = -1;
};

}  // namespace lexiloop
