#include "app/Screenshot.h"

#include <cstdio>
#include <ostream>

#include "app/DemoScene.h"
#include "platform/engine/Engine.h"
#include "platform/render/OffscreenRenderer.h"

namespace lexiloop {

int Screenshot::Run(const std::filesystem::path& file, double afterSeconds, int width, int height, std::ostream& out,
                    std::ostream& err) {
    auto renderer = OffscreenRenderer::Create(width, height);
    if (!renderer) {
        err << "lexiloop: cannot make an offscreen picture of " << width << "x" << height << '\n';
        return 1;
    }
    // Stand-in until the play screen is in the engine: the demo scene, run for that game time.
    Engine engine{Vector2{static_cast<float>(width), static_cast<float>(height)}};
    DemoScene::Build(engine);
    engine.Advance(afterSeconds);
    engine.SetRenderer(renderer.get());
    engine.RenderFrame();
    if (!renderer->ReadPixels().SavePng(file.string())) {
        err << "lexiloop: cannot write the screenshot to " << file.string() << '\n';
        return 1;
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", afterSeconds);
    out << "lexiloop: wrote " << file.string() << " (" << width << "x" << height << ") after " << seconds
        << " s of game time (demo scene)\n";
    return 0;
}

}  // namespace lexiloop
