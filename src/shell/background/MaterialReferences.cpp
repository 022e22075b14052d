/*
 * Builds the level set's gradient materials from two base materials and hands them out as shared
 * pointers by type. Init replaces all of them, so a holder of an older pointer keeps the old
 * material until it calls GetMaterial again.
 */
#include "shell/background/MaterialReferences.h"

#include "platform/storage/IPreferences.h"

namespace lexiloop {

MaterialReferences* MaterialReferences::Instance = nullptr;

MaterialReferences::MaterialReferences(const IPreferences& preferences) : preferences_(preferences) {}

void MaterialReferences::Init(const LevelSetData& levelSet) {
    levelSetData = levelSet;
    materialInstances.clear();

    auto wheel = std::make_shared<Material>(horizontalGraidentLevelSetMaterial);
    // Contrast mode gives both ends the same grey, a flat colour in effect: 0.9 on a dark theme,
    // 0.1 otherwise. The slider below keeps the level set's own colours in either mode.
    if (preferences_.GetInt("ContrastMode", 0) == 1) {
        const float g = levelSet.isDarkTheme ? 0.9f : 0.1f;
        wheel->SetColor(Material::LEFT_COLOR, {g, g, g, 1});
        wheel->SetColor(Material::RIGHT_COLOR, {g, g, g, 1});
    } else {
        wheel->SetColor(Material::LEFT_COLOR, levelSet.gradientLeftColor);
        wheel->SetColor(Material::RIGHT_COLOR, levelSet.gradientRightColor);
    }
    materialInstances[MaterialRefTypes::HorizontalGradientLevelSet] = wheel;

    auto slider = std::make_shared<Material>(horizontalGraidentLevelSetMaterial);
    slider->SetColor(Material::LEFT_COLOR, levelSet.gradientLeftColor);
    slider->SetColor(Material::RIGHT_COLOR, levelSet.gradientRightColor);
    materialInstances[MaterialRefTypes::SliderGradientLevelSet] = slider;

    auto transition = std::make_shared<Material>(radialGraidentBGTransitionLevelSetMaterial);
    transition->SetColor(Material::CENTER_COLOR, levelSet.bgTransitionInsideColor);
    transition->SetColor(Material::OUTSIDE_COLOR, levelSet.bgTransitionOutsideColor);
    materialInstances[MaterialRefTypes::BgTransitionGradientLevelSet] = transition;
}

std::shared_ptr<Material> MaterialReferences::GetMaterial(MaterialRefTypes type) {
    // A call before the first Init builds the materials from levelSetData as it stands, so the
    // known types do not come back null.
    if (materialInstances.empty()) Init(levelSetData);
    return materialInstances[type];
}

}  // namespace lexiloop
