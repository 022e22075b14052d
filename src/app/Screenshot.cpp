/*
 * Moves the game's engine on by the asked time, draws one frame and saves the offscreen renderer's
 * pixels as PNG.
 */
#include "app/Screenshot.h"

#include <cstdio>
#include <ostream>

#include "app/Game.h"
#include "platform/engine/Engine.h"
#include "platform/render/OffscreenRenderer.h"

namespace lexiloop {

int Screenshot::Run(Game& game, const std::filesystem::path& file, double afterSeconds, std::ostream& out,
                    std::ostream& err) {
    // Any other renderer, or none, gives null here and ends the run before game time moves.
    auto* renderer = dynamic_cast<OffscreenRenderer*>(game.platform().renderer.get());
    if (!renderer) {
        err << "lexiloop: the screenshot needs the offscreen renderer\n";
        return 1;
    }
    Engine& engine = *game.engine;
    engine.Advance(afterSeconds);
    engine.RenderFrame();
    if (!renderer->ReadPixels().SavePng(file.string())) {
        err << "lexiloop: cannot write the screenshot to " << file.string() << '\n';
        return 1;
    }
    // Formatting in a local buffer leaves the caller's stream settings untouched; 1.5 prints as
    // 1.50.
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", afterSeconds);
    out << "lexiloop: wrote " << file.string() << " (" << renderer->Width() << "x" << renderer->Height() << ") after "
        << seconds << " s of game time\n";
    return 0;
}

}  // namespace lexiloop
