#pragma once

#include "platform/engine/Vector3.h"

namespace lexiloop {

// One slot of the letter circle: where a letter sits in the scene and how its node is turned.
// Slots are fixed per level; shuffles only deal letters out to them.
struct InitialHandlerTransformInfo {
    Vector3 position{};
    float rotation = 0;  // degrees about the viewing axis
};

}  // namespace lexiloop
