// Frame cost of a busy synthetic screen at 540x960: 200 sprites, 60 texts, 40 lines.
// Prints the median of many frames for the offscreen software render, and the peak memory.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/render/OffscreenRenderer.h"

using namespace lexiloop;

namespace {

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr int SPRITES = 200, TEXTS = 60, LINES = 40;
constexpr int WARMUP = 30, FRAMES = 300;

struct Sprite {
    TextureHandle texture;
    float x, y, size, rotation;
    DrawOptions options;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

long PeakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main() {
    auto r = OffscreenRenderer::Create(WIDTH, HEIGHT);
    if (!r) return 1;
    const TextureHandle tile = r->MakeShape({ShapeKind::RoundedRect, 64, 64, 12});
    const TextureHandle circle = r->MakeShape({ShapeKind::Circle, 48, 48});
    const TextureHandle shadow = r->MakeShape({ShapeKind::SoftShadow, 64, 64, 12, 0, 8});
    const Gradient warm{GradientKind::Horizontal, Color::FromBytes(0xFF, 0x9A, 0x3C), Color::FromBytes(0xF2, 0x4E, 0x7A)};

    std::vector<Sprite> sprites;
    for (int i = 0; i < SPRITES; ++i) {
        Sprite s;
        s.texture = i % 3 == 0 ? tile : i % 3 == 1 ? circle : shadow;
        s.x = static_cast<float>((i * 53) % WIDTH);
        s.y = static_cast<float>((i * 97) % HEIGHT);
        s.size = 40.0f + static_cast<float>(i % 5) * 8.0f;
        s.rotation = i % 10 == 0 ? 15.0f : 0.0f;     // a few turned, as tiles in flight are
        if (i % 4 == 0) s.options.gradient = warm;  // the level set's gradient on some
        else s.options.tint = Color::FromBytes(255, 255, 255, 220);
        sprites.push_back(s);
    }
    TextStyle text;
    text.font = FontStyle::Bold;
    text.align = TextAlign::Center;

    std::vector<double> frameMs;
    for (int f = 0; f < WARMUP + FRAMES; ++f) {
        const auto start = std::chrono::steady_clock::now();
        const float t = static_cast<float>(f) / 60.0f;
        r->BeginFrame(Color::FromBytes(0x12, 0x3F, 0x5C));
        r->DrawTexture({}, {0, 0, WIDTH, HEIGHT},
                       DrawOptions::Graded({GradientKind::Radial, Color::FromBytes(0x2E, 0x8B, 0x8F),
                                            Color::FromBytes(0x12, 0x3F, 0x5C)}));
        for (const Sprite& s : sprites) {
            DrawOptions o = s.options;
            o.rotationDegrees = s.rotation == 0 ? 0 : s.rotation + t * 30.0f;
            const float dx = std::sin(t + s.y) * 4.0f;  // moving, as tweened objects do
            r->DrawTexture(s.texture, RectF::FromCenter({s.x + dx, s.y}, s.size, s.size), o);
        }
        for (int i = 0; i < LINES; ++i) {
            const float y = 500.0f + static_cast<float>(i) * 10.0f;
            r->DrawLine({60, y}, {480, y + 30.0f * std::sin(t + i)}, 12, Color::FromBytes(0xF2, 0x4E, 0x7A));
        }
        for (int i = 0; i < TEXTS; ++i) {
            text.pixelSize = i % 3 == 0 ? 44.0f : 28.0f;
            r->DrawText(i % 2 ? "WORD" : std::string(1, static_cast<char>('A' + i % 26)),
                        {static_cast<float>(40 + (i * 71) % 460), static_cast<float>(20 + i * 15)}, text);
        }
        r->EndFrame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (f >= WARMUP) frameMs.push_back(ms);
    }
    std::printf("screen: %d sprites, %d texts, %d lines at %dx%d, %d frames\n", SPRITES, TEXTS, LINES, WIDTH, HEIGHT,
                FRAMES);
    std::printf("offscreen software render: median %.3f ms per frame (target <= 4 ms for update + render)\n",
                Median(frameMs));
    std::printf("peak memory: %.1f MB (target <= 80 MB)\n", PeakKb() / 1024.0);
    return 0;
}
