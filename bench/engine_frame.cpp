// Frame cost of a busy synthetic screen at 540x960 through the engine: 200 sprites, 60 texts,
// 40 lines and 30 running tweens. Prints the median frame time of update plus offscreen
// software render, of update alone with the null renderer, and the peak memory of the run.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/OffscreenRenderer.h"

using namespace lexiloop;

namespace {

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr int SPRITES = 200, TEXTS = 60, LINES = 40, TWEENS = 30;
constexpr int WARMUP = 60, FRAMES = 600;

const Color LEFT = Color::FromBytes(0xFF, 0x9A, 0x3C);
const Color RIGHT = Color::FromBytes(0xF2, 0x4E, 0x7A);

// The scene of a busy play screen: a background, tiles with shadows, wheel letters, swipe lines.
void Build(Engine& engine) {
    Node& root = engine.scene().root();
    auto gradient = std::make_shared<Material>(Material::Kind::HorizontalGradient);
    gradient->SetColor(Material::LEFT_COLOR, LEFT);
    gradient->SetColor(Material::RIGHT_COLOR, RIGHT);
    auto radial = std::make_shared<Material>(Material::Kind::RadialGradient);
    radial->SetColor(Material::CENTER_COLOR, Color::FromBytes(0x2E, 0x8B, 0x8F));
    radial->SetColor(Material::OUTSIDE_COLOR, Color::FromBytes(0x12, 0x3F, 0x5C));

    std::vector<Node*> nodes;
    for (int i = 0; i < SPRITES; ++i) {
        Node* n = root.CreateChild("sprite");
        auto* s = n->AddComponent<Sprite>();
        // It is still added to the list, so that a sprite's number and its index in nodes stay the
        // same for the tweens below.
        if (i == 0) {  // the full-screen background
            s->shape = Sprite::Shape::Rect;
            s->size = {5.7f, 10.2f};
            s->material = radial;
            s->sortingOrder = -100;
            nodes.push_back(n);
            continue;
        }
        // Nine columns by sixteen rows, 0.6 apart. The rows wrap after 144 sprites, so sprite 150
        // lands on sprite 6 at (1.2, -4.4) and the last ones overlap the first.
        const float x = -2.4f + static_cast<float>(i % 9) * 0.6f;
        const float y = -4.4f + static_cast<float>((i / 9) % 16) * 0.6f;
        n->SetPosition({x, y, 0});
        switch (i % 4) {
            case 0: s->shape = Sprite::Shape::RoundedRect; s->material = gradient; break;  // revealed tile
            case 1: s->shape = Sprite::Shape::RoundedRect; s->color = Color::White().WithAlpha(0.85f); break;
            case 2: s->shape = Sprite::Shape::SoftShadow; s->color = Color::Black().WithAlpha(0.3f); break;
            default: s->shape = Sprite::Shape::Circle; s->color = LEFT; break;
        }
        s->size = {0.55f, 0.55f};
        // The shadows get the lower order of the two, apart from the tiles and circles that share
        // order 1.
        s->sortingOrder = i % 4 == 2 ? 0 : 1;
        nodes.push_back(n);
    }
    for (int i = 0; i < TEXTS; ++i) {
        Node* n = root.CreateChild("text");
        // The same grid as the sprites, so text i sits at the centre of sprite i, except for 0,
        // which is the background.
        n->SetPosition({-2.4f + static_cast<float>(i % 9) * 0.6f, -4.4f + static_cast<float>(i / 9) * 0.6f, 0});
        auto* t = n->AddComponent<TextMesh>();
        // Twelve of the sixty texts are whole words, the others single letters that start again
        // after Z: text 27 shows B.
        t->text = i % 5 == 0 ? "WORD" : std::string(1, static_cast<char>('A' + i % 26));
        t->fontSize = 0.4f;
        t->sortingOrder = 2;
    }
    for (int i = 0; i < LINES; ++i) {
        Node* n = root.CreateChild("line");
        auto* l = n->AddComponent<LineRenderer>();
        const float y = -3.0f + static_cast<float>(i) * 0.1f;
        l->SetPositions({-2.2f, y, 0}, {2.2f, y + 0.3f * static_cast<float>(i % 3), 0});
        l->width = 0.12f;
        l->color = RIGHT;
        l->sortingOrder = 450;
    }
    // Running tweens on the tiles: moves, pops, turns and fades that never end.
    TweenRunner& tw = engine.tweens();
    for (int i = 0; i < TWEENS; ++i) {
        // Picks sprites 1, 7, 13 and so on up to 175, which must stay below SPRITES. The
        // background at 0 is never picked. These numbers are all odd, so the tweens run on the
        // plain rounded tiles and the circles, not on gradient tiles or shadows.
        Node* n = nodes[static_cast<std::size_t>(1 + i * 6)];
        const Vector3 p = n->position();
        switch (i % 4) {
            // Endless loops keep the load level: a tween that finished during the run would make
            // the later frames cheaper than the early ones.
            case 0: tw.Move(n, {p.x + 0.3f, p.y, 0}, 1.0f)->SetLoops(Tween::kInfinite, LoopType::Yoyo); break;
            case 1: tw.Scale(n, 1.2f, 0.5f)->SetLoops(Tween::kInfinite, LoopType::Yoyo); break;
            case 2: tw.Rotate(n, 90.0f, 2.0f)->SetLoops(Tween::kInfinite, LoopType::Yoyo); break;
            default: tw.Fade(n->GetComponent<Sprite>(), 0.2f, 0.8f)->SetLoops(Tween::kInfinite, LoopType::Yoyo); break;
        }
    }
}

struct Figures {
    double medianMs;
    std::size_t tweens;
};

// Builds a new engine and scene for each renderer, so both runs start from the same state and
// differ only in the drawing. The engine is given a pointer to the renderer, which the caller
// keeps alive for the whole call.
Figures Run(IRenderer& renderer) {
    Engine engine{Vector2{WIDTH, HEIGHT}};
    engine.SetRenderer(&renderer);
    Build(engine);
    std::vector<double> ms;
    for (int f = 0; f < WARMUP + FRAMES; ++f) {
        const auto start = std::chrono::steady_clock::now();
        // The step is a fixed length of game time, however long the frame really took, so the
        // tweens pass through the same positions on a slow machine and a fast one.
        engine.Step(Engine::kFixedStep);
        const double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // The warm-up frames are run but not recorded, which keeps the one-off costs of the first
        // frames out of the figures.
        if (f >= WARMUP) ms.push_back(t);
    }
    std::sort(ms.begin(), ms.end());
    // With 600 samples this is index 300, the upper of the two middle values. FRAMES must be above
    // zero for that element to exist.
    return {ms[ms.size() / 2], engine.tweens().runningCount()};
}

}  // namespace

int main(int argc, char** argv) {
    auto offscreen = OffscreenRenderer::Create(WIDTH, HEIGHT);
    if (!offscreen) return 1;
    const Figures full = Run(*offscreen);
    // Borrows the text metrics of the offscreen renderer, so text is measured the same way in both
    // runs. The offscreen renderer has to outlive this one.
    NullRenderer null(WIDTH, HEIGHT, &offscreen->TextMetrics());
    const Figures update = Run(null);
    // The null run does not draw into the offscreen renderer, so this is still the last frame of
    // the first run. Saving it comes before the memory reading, so with a path given its memory
    // can count towards the peak.
    if (argc > 1) offscreen->ReadPixels().SavePng(argv[1]);  // to look at the screen measured

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("busy screen: %d sprites, %d texts, %d lines, %zu running tweens at %dx%d; median of %d frames\n",
                SPRITES, TEXTS, LINES, full.tweens, WIDTH, HEIGHT, FRAMES);
    std::printf("update + offscreen software render: %.3f ms per frame (target <= 4 ms)\n", full.medianMs);
    std::printf("update alone, null renderer:        %.3f ms per frame (target <= 0.2 ms)\n", update.medianMs);
    // Linux reports this peak in kilobytes, so 81920 prints as 80.0. It covers the whole process,
    // both runs together. The targets are only printed: a missed one does not change the exit
    // code.
    std::printf("peak memory of the run:             %.1f MB (target <= 80 MB)\n", usage.ru_maxrss / 1024.0);
    return 0;
}
