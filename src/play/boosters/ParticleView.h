#pragma once

#include "platform/engine/Behaviour.h"

namespace lexiloop {

// Marks the hint's trail particle template; the flight finds its emitter through it.
class ParticleView : public Behaviour {};

}  // namespace lexiloop
