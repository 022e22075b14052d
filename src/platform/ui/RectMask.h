#pragma once

#include "platform/engine/Behaviour.h"

namespace lexiloop {

// Clips the UI below its node to its rectangle: drawing outside is cut and pointers outside
// do not reach the widgets below it (the viewport of a scroll view).
class RectMask : public Behaviour {};

}  // namespace lexiloop
