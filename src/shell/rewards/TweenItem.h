#pragma once

#include <string>

#include "core/data/InventoryType.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/NodeTemplate.h"
#include "shell/background/Picture.h"

namespace lexiloop {

class Sprite;

// One flying reward icon, taken from the object pool for a flight and given back when it lands.
class TweenItem : public Behaviour {
public:
    // Icons draw above every screen and popup.
    static constexpr int SORTING_ORDER = 30000;  // over the popups' canvas
    // Scene units at scale 1.
    static constexpr float ICON_SIZE = 0.45f;

    static NodeTemplate Template(std::string name);

    void Init(InventoryType type);

    Sprite* iconImage = nullptr;
    Picture picture;  // what the icon shows

protected:
    void Awake() override;
};

}  // namespace lexiloop
