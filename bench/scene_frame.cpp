// Frame cost of a busy synthetic scene: 200 sprites, 60 world texts, 40 lines and 30 running
// tweens, through the whole engine. Measures one Step (update plus draw) into the offscreen
// software renderer at 540x960, and one Step into the null renderer (update and the draw pass
// without pixels). Prints the peak memory of the run at the end.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/OffscreenRenderer.h"

namespace lexiloop {
namespace {

// The sprites must be created first: the tweens at the end pick their targets by child index.
// Sorting orders run from 0 to 199 for sprites, 300 to 359 for texts and 450 for lines, so the
// three groups never interleave.
void BuildBusyScreen(Engine& engine) {
    Node* root = engine.scene().root().CreateChild("busy");
    auto material = std::make_shared<Material>(Material::Kind::HorizontalGradient);
    material->SetColor(Material::LEFT_COLOR, Color::FromBytes(255, 140, 60));
    material->SetColor(Material::RIGHT_COLOR, Color::FromBytes(230, 60, 120));
    for (int i = 0; i < 200; ++i) {
        Node* n = root->CreateChild("tile");
        // Fills rows of 14. Tile 199 is in column 3 of row 14, at about x = -1.3, y = 3.9.
        n->SetPosition({-2.5f + 0.4f * static_cast<float>(i % 14), -4.5f + 0.6f * static_cast<float>(i / 14), 0});
        auto* s = n->AddComponent<Sprite>();
        s->shape = i % 3 == 0 ? Sprite::Shape::RoundedRect : i % 3 == 1 ? Sprite::Shape::Rect : Sprite::Shape::Circle;
        s->size = {0.35f, 0.35f};
        s->sortingOrder = i;
        // One gradient material is shared by half the sprites and by the lines; the odd sprites
        // keep what the component starts with.
        if (i % 2 == 0) s->material = material;
    }
    for (int i = 0; i < 60; ++i) {
        Node* n = root->CreateChild("text");
        n->SetPosition({-2.0f + 0.8f * static_cast<float>(i % 6), -4.0f + 0.8f * static_cast<float>(i / 6), 0});
        auto* t = n->AddComponent<TextMesh>();
        // Gives 26 different strings, from "AORD" to "ZORD", so later texts repeat earlier ones.
        t->text = std::string(1, static_cast<char>('A' + i % 26)) + "ORD";
        t->fontSize = 0.3f;
        t->sortingOrder = 300 + i;
    }
    for (int i = 0; i < 40; ++i) {
        auto* l = root->CreateChild("line")->AddComponent<LineRenderer>();
        float y = -4.0f + 0.2f * static_cast<float>(i);
        l->SetPositions({-2.5f, y, 0}, {2.5f, y + 0.5f, 0});
        l->width = 0.08f;
        l->material = material;
        l->sortingOrder = 450;
    }
    for (int i = 0; i < 30; ++i) {
        // Takes every sixth child up to index 174, which is still a sprite. With fewer than 175
        // sprites the last tweens would fall on texts. These indices divide by 2 and 3, so each
        // animated tile is a rounded rectangle with the shared gradient.
        Node* target = root->child(static_cast<size_t>(i * 6));
        // Durations from 0.5 to 0.79 seconds let the tweens drift out of step, and endless loops
        // keep them running however many steps are measured.
        engine.tweens().Scale(target, 1.3f, 0.5f + 0.01f * static_cast<float>(i))->SetLoops(Tween::kInfinite, LoopType::Yoyo);
    }
}

void BM_StepSoftwareRender540x960(benchmark::State& state) {
    auto renderer = OffscreenRenderer::Create(540, 960);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    Engine engine({540, 960});
    // The engine gets a bare pointer, so the renderer is declared before it and is destroyed after
    // it.
    engine.SetRenderer(renderer.get());
    BuildBusyScreen(engine);
    engine.Advance(0.5);  // warm the shape and glyph caches
    for (auto _ : state) engine.Step(Engine::kFixedStep);
}

void BM_StepNullRenderer(benchmark::State& state) {
    NullRenderer renderer(540, 960);
    Engine engine({540, 960});
    engine.SetRenderer(&renderer);
    BuildBusyScreen(engine);
    // The same half second as in the software run, so both measurements begin at the same point of
    // the tweens.
    engine.Advance(0.5);
    for (auto _ : state) engine.Step(Engine::kFixedStep);
}

BENCHMARK(BM_StepSoftwareRender540x960)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_StepNullRenderer)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace lexiloop

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes. It is the peak of the whole process, not of one
    // benchmark.
    std::printf("peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
