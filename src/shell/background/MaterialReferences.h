#pragma once

#include "core/flow/LevelSetData.h"

namespace lexiloop {

// The shared gradient materials, coloured from the level set being played. This part keeps the
// level set they follow; the materials themselves come with the play screen's look.
class MaterialReferences {
public:
    static MaterialReferences* Instance;

    void Init(const LevelSetData& levelSet) { levelSetData = levelSet; }

    LevelSetData levelSetData;
};

}  // namespace lexiloop
