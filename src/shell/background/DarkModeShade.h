#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/render/Color.h"

namespace lexiloop {

class Graphic;

// Dark mode for a light panel or the text on it: the graphic keeps its own colour while dark mode
// is off and takes its dark one while it is on (BackgroundController says which), following the
// switch at once, also on a panel that is showing. For graphics whose colour nothing else sets.
class DarkModeShade : public Behaviour {
public:
    // How much of its light a panel keeps in dark mode: the picture behind is tinted to 0.75, and
    // the panel's ink still reads on it at well over 4.5:1.
    static constexpr float PANEL_DIM = 0.8f;

    static DarkModeShade* Attach(Graphic& graphic, Color dark);
    // A panel: its colour, dimmed, alpha kept.
    static DarkModeShade* Dim(Graphic& graphic);
    static bool IsDark();

protected:
    void OnEnable() override { Apply(); }
    void Update(float) override { Apply(); }

private:
    void Apply();
    Graphic* graphic_ = nullptr;
    Color light_, dark_;
    int applied_ = -1;  // -1 not yet, else whether dark is applied
};

}  // namespace lexiloop
