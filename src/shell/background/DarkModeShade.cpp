#include "shell/background/DarkModeShade.h"

#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"
#include "shell/background/BackgroundController.h"

namespace lexiloop {

DarkModeShade* DarkModeShade::Attach(Graphic& graphic, Color dark) {
    auto* shade = graphic.node().AddComponent<DarkModeShade>();
    shade->graphic_ = &graphic;
    shade->light_ = graphic.color;
    shade->dark_ = dark;
    shade->Apply();
    return shade;
}

DarkModeShade* DarkModeShade::Dim(Graphic& graphic) {
    const Color c = graphic.color;
    return Attach(graphic, Color{c.r * PANEL_DIM, c.g * PANEL_DIM, c.b * PANEL_DIM, c.a});
}

bool DarkModeShade::IsDark() { return BackgroundController::Instance && BackgroundController::Instance->darkMode; }

void DarkModeShade::Apply() {
    if (!graphic_) return;
    const bool dark = IsDark();
    if (applied_ == static_cast<int>(dark)) return;
    applied_ = dark;
    graphic_->color = dark ? dark_ : light_;
}

}  // namespace lexiloop
