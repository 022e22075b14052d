#pragma once

#include <map>
#include <memory>

#include "core/flow/LevelSetData.h"
#include "platform/render/Material.h"
#include "shell/background/MaterialRefTypes.h"

namespace lexiloop {

class IPreferences;

// The three gradient materials of the level set being played, shared by the wheel, the revealed
// tiles, the swipe lines, the results slider and the background change. Rebuilt at every level
// start; a part that kept an earlier material keeps its old colours. Borrows the preferences.
class MaterialReferences {
public:
    static MaterialReferences* Instance;

    explicit MaterialReferences(const IPreferences& preferences);

    // Builds the materials for a level set; "ContrastMode" 1 turns the wheel and tile gradient
    // into one plain grey that reads on the set's background.
    void Init(const LevelSetData& levelSet);
    // Never null: before the first Init the materials are those of the default level set.
    std::shared_ptr<Material> GetMaterial(MaterialRefTypes type);

    Material horizontalGraidentLevelSetMaterial{Material::Kind::HorizontalGradient};
    Material radialGraidentBGTransitionLevelSetMaterial{Material::Kind::RadialGradient};
    std::map<MaterialRefTypes, std::shared_ptr<Material>> materialInstances;
    // The level set the materials were made for.
    LevelSetData levelSetData;

private:
    const IPreferences& preferences_;
};

}  // namespace lexiloop
