/*
 * Draws the scene from back to front: background, title, board, letter wheel and word plate, each
 * later part covering the earlier ones. Nothing is kept between calls, so the picture depends only
 * on the time and the renderer's size. Lengths scale with the width alone; the height just
 * stretches the background. The swipe position computed for the wheel also decides which letters
 * light up and how much of the word the plate shows.
 */
#include "platform/render/DemoScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace lexiloop {

namespace {

const Color SKY_TOP = Color::FromBytes(0x2E, 0x8B, 0x8F);
const Color SKY_EDGE = Color::FromBytes(0x12, 0x3F, 0x5C);
const Color LEFT = Color::FromBytes(0xFF, 0x9A, 0x3C);
const Color RIGHT = Color::FromBytes(0xF2, 0x4E, 0x7A);
const Color TILE_HIDDEN = Color::FromBytes(0xFF, 0xFF, 0xFF, 0xD9);
const Color INK = Color::FromBytes(0x3A, 0x2E, 0x4F);

// A tile by column and row. Row 0 is the across word, and y may be -1 for a letter above it.
struct Cell {
    int x, y;
    char letter;
    float revealAt;  // seconds; negative = stays hidden
};

// WAVE across, WAKE and VOW down.
const std::array<Cell, 9> CELLS{{
    {0, 0, 'W', 0.4f}, {1, 0, 'A', 0.6f}, {2, 0, 'V', 0.8f}, {3, 0, 'E', 1.0f},
    {1, 1, 'K', -1.0f}, {1, 2, 'E', -1.0f}, {2, 1, 'O', 1.6f}, {2, 2, 'W', 1.8f},
    {1, -1, 'W', -1.0f},
}};

// Rises from 0 at t = 0 to 1 at t = 1 and overshoots on the way: at t = 0.5 it gives about 1.09.
// The caller keeps t at or below 1.
float EaseOutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1.0f;
    return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
}

}  // namespace

void DemoScene::Draw(IRenderer& r, double seconds) {
    const float w = static_cast<float>(r.Width()), h = static_cast<float>(r.Height());
    const float t = static_cast<float>(seconds);
    // At 1080 wide u is 2, so every length below doubles.
    const float u = w / 540.0f;  // everything is laid out for 540 wide

    // Twice the frame's width and one and a half times its height, centred on it, so the outer
    // part of the radial ramp falls outside the picture.
    r.DrawTexture({}, {-w * 0.5f, -h * 0.25f, w * 2.0f, h * 1.5f},
                  DrawOptions::Graded({GradientKind::Radial, SKY_TOP, SKY_EDGE}));

    TextStyle title;
    title.font = FontStyle::Bold;
    title.pixelSize = 44 * u;
    title.align = TextAlign::Center;
    // The shadow goes first, slightly right and down, so that the title covers most of it. It is
    // the title's style with only the colour changed.
    r.DrawText("Lexiloop", {w * 0.5f + 2 * u, 52 * u + 3 * u}, [&] {
        TextStyle s = title;
        s.color = Color::Black().WithAlpha(0.25f);
        return s;
    }());
    r.DrawText("Lexiloop", {w * 0.5f, 52 * u}, title);
    TextStyle small = title;
    small.font = FontStyle::Regular;
    small.pixelSize = 22 * u;
    small.color = Color::White().WithAlpha(0.85f);
    r.DrawText("LEVEL 12  \xE2\x80\xA2  demo scene", {w * 0.5f, 108 * u}, small);

    // Board.
    const float cell = 80 * u, gap = 8 * u;
    // Four columns and three gaps are centred: at 540 wide, (540 - 320 - 24) / 2 leaves 98 on the
    // left.
    const float boardLeft = (w - 4 * cell - 3 * gap) * 0.5f, boardTop = 160 * u;
    const int tileSize = static_cast<int>(cell);
    const TextureHandle tile = r.MakeShape({ShapeKind::RoundedRect, tileSize, tileSize, 16 * u});
    const TextureHandle shadow = r.MakeShape({ShapeKind::SoftShadow, tileSize, tileSize, 16 * u, 0, 10 * u});
    const float shadowPad = std::round(10 * u);
    for (const Cell& c : CELLS) {
        const float cx = boardLeft + c.x * (cell + gap) + cell * 0.5f;
        // One is added because the topmost tile is in row -1, which puts that row at boardTop. At
        // 540 wide, the tile in column 1, row 0 is centred at (226, 288).
        const float cy = boardTop + (c.y + 1) * (cell + gap) + cell * 0.5f;
        const bool revealed = c.revealAt >= 0 && t >= c.revealAt;
        // A tile grows from nothing over 0.35 seconds. The one revealed at 0.4 is halfway at
        // 0.575, when it is about 87 wide instead of 80. Hidden tiles keep full size.
        const float pop = revealed ? EaseOutBack(std::min(1.0f, (t - c.revealAt) / 0.35f)) : 1.0f;
        const float size = cell * pop;
        r.DrawTexture(shadow, RectF::FromCenter({cx, cy + 5 * u}, size + 2 * shadowPad, size + 2 * shadowPad),
                      DrawOptions::Tinted(Color::Black().WithAlpha(0.3f)));
        DrawOptions face = revealed ? DrawOptions::Graded({GradientKind::Horizontal, LEFT, RIGHT})
                                    : DrawOptions::Tinted(TILE_HIDDEN);
        r.DrawTexture(tile, RectF::FromCenter({cx, cy}, size, size), face);
        if (revealed) {
            TextStyle letter;
            letter.font = FontStyle::Bold;
            letter.pixelSize = 50 * u * pop;
            letter.align = TextAlign::Center;
            const float lh = r.TextMetrics().LineHeight(letter.font, letter.pixelSize);
            // DrawText takes the top of the line, so half the line height is subtracted to centre
            // the letter on the tile.
            r.DrawText(std::string(1, c.letter), {cx, cy - lh * 0.5f}, letter);
        }
    }

    // Letter wheel with a swipe in progress.
    const PointF centre{w * 0.5f, 760 * u};
    const float radius = 150 * u;
    const int wheel = static_cast<int>(radius * 2);
    r.DrawTexture(r.MakeShape({ShapeKind::Circle, wheel, wheel}), RectF::FromCenter(centre, radius * 2, radius * 2),
                  DrawOptions::Tinted(Color::White().WithAlpha(0.22f)));
    const char letters[] = {'W', 'A', 'V', 'E', 'K', 'O'};
    std::array<PointF, 6> spots{};
    for (int i = 0; i < 6; ++i) {
        // Sixths of a turn, starting a quarter turn back so that the first letter is at the top.
        // With y pointing down, the rest follow clockwise.
        const float a = static_cast<float>(i) / 6.0f * 6.2831853f - 1.5707963f;
        spots[i] = {centre.x + std::cos(a) * radius * 0.68f, centre.y + std::sin(a) * radius * 0.68f};
    }
    const int path[] = {0, 1, 2};
    // How far the swipe has come, in segments: 0 until 0.2 seconds and 2 from 1.4 on. At 1.1 it is
    // 1.5, so the first line is complete and the second is half drawn.
    const float drawn = std::clamp((t - 0.2f) / 1.2f, 0.0f, 1.0f) * 2.0f;
    for (int k = 0; k < 2 && drawn > k; ++k) {
        const PointF a = spots[path[k]], b = spots[path[k + 1]];
        const float f = std::min(1.0f, drawn - k);
        r.DrawLine(a, {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}, 14 * u, RIGHT);
    }
    const int knob = static_cast<int>(70 * u);
    const TextureHandle circle = r.MakeShape({ShapeKind::Circle, knob, knob});
    for (int i = 0; i < 6; ++i) {
        // A letter lights up once the line reaches it, so the first is lit from the start. The
        // discs are drawn after the lines and cover their ends.
        const bool selected = i <= static_cast<int>(drawn) && i < 3;
        if (selected)
            r.DrawTexture(circle, RectF::FromCenter(spots[i], 70 * u, 70 * u),
                          DrawOptions::Graded({GradientKind::Horizontal, LEFT, RIGHT}));
        TextStyle s;
        s.font = FontStyle::Bold;
        s.pixelSize = 50 * u;
        s.align = TextAlign::Center;
        s.color = selected ? Color::White() : INK;
        const float lh = r.TextMetrics().LineHeight(s.font, s.pixelSize);
        r.DrawText(std::string(1, letters[i]), {spots[i].x, spots[i].y - lh * 0.5f}, s);
    }

    // Word plate above the wheel.
    const TextureHandle plate = r.MakeShape({ShapeKind::RoundedRect, static_cast<int>(160 * u), static_cast<int>(52 * u), 26 * u});
    r.DrawTexture(plate, RectF::FromCenter({w * 0.5f, 575 * u}, 160 * u, 52 * u),
                  DrawOptions::Graded({GradientKind::Horizontal, LEFT, RIGHT}));
    TextStyle word;
    word.font = FontStyle::Bold;
    word.pixelSize = 34 * u;
    word.align = TextAlign::Center;
    // The cast drops the fraction, so a swipe at 1.5 shows two letters, "WA", matching the two
    // that are lit.
    const std::string typed = std::string("WAV").substr(0, static_cast<std::size_t>(std::min(3.0f, drawn + 1.0f)));
    r.DrawText(typed, {w * 0.5f, 575 * u - r.TextMetrics().LineHeight(word.font, word.pixelSize) * 0.5f}, word);
}

}  // namespace lexiloop
