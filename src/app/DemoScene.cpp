/*
 * Builds a still layout of background, title, letter tiles, wheel and word plate under the scene's
 * root, then queues game-time tweens that bring it to life. Positions and sizes are given in
 * layout pixels and converted to world units by At, Label and Shape. The tile reveals, wheel
 * letters, swipe lines and word plate are separate tweens that agree just because their start
 * times match, so a change to one timing has to be carried to the others. The callbacks hold raw
 * pointers to the nodes and components they change.
 */
#include "app/DemoScene.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"

namespace lexiloop {

namespace {

const Color SKY_CENTER = Color::FromBytes(0x2E, 0x8B, 0x8F);
const Color SKY_EDGE = Color::FromBytes(0x12, 0x3F, 0x5C);
const Color LEFT = Color::FromBytes(0xFF, 0x9A, 0x3C);
const Color RIGHT = Color::FromBytes(0xF2, 0x4E, 0x7A);
const Color INK = Color::FromBytes(0x3A, 0x2E, 0x4F);

// The layout is drawn up in pixels of a 540x960 screen; the camera shows 10 units of height.
constexpr float PX = 1.0f / 96.0f;
// Puts the layout's centre at the origin and turns y upwards: (270, 480) becomes (0, 0), and the
// top middle (270, 0) becomes (0, 5).
Vector3 At(float px, float py) { return {(px - 270.0f) * PX, (480.0f - py) * PX, 0}; }

// x is the column and y the row, counted downwards from WAVE's row at 0; WAKE starts one row above
// it, at -1. A letter shared by two words is listed once, so 4 + 4 + 3 letters with two crossings
// make nine cells.
struct Cell {
    int x, y;
    char letter;
    float revealAt;  // seconds; negative = stays hidden
};

// WAVE across, WAKE and VOW down.
const std::array<Cell, 9> CELLS{{
    {0, 0, 'W', 0.4f}, {1, 0, 'A', 0.6f}, {2, 0, 'V', 0.8f}, {3, 0, 'E', 1.0f}, {1, 1, 'K', -1.0f},
    {1, 2, 'E', -1.0f}, {2, 1, 'O', 1.6f}, {2, 2, 'W', 1.8f}, {1, -1, 'W', -1.0f},
}};

TextMesh* Label(Node* parent, const std::string& text, float pixels, FontStyle style, Color color, int order) {
    auto* t = parent->AddComponent<TextMesh>();
    t->text = text;
    t->fontSize = pixels * PX;
    t->fontStyle = style;
    t->color = color;
    t->sortingOrder = order;
    return t;
}

// w and h are layout pixels: 80 becomes 80 / 96, about 0.83 units.
Sprite* Shape(Node* node, Sprite::Shape shape, float w, float h, int order) {
    auto* s = node->AddComponent<Sprite>();
    s->shape = shape;
    s->size = {w * PX, h * PX};
    s->sortingOrder = order;
    return s;
}

}  // namespace

void DemoScene::Build(Engine& engine) {
    Node& root = engine.scene().root();
    TweenRunner& tweens = engine.tweens();
    // One material shared by the revealed tiles, the wheel letters and the plate, so a colour
    // change here reaches them together.
    auto warm = std::make_shared<Material>(Material::Kind::HorizontalGradient);
    warm->SetColor(Material::LEFT_COLOR, LEFT);
    warm->SetColor(Material::RIGHT_COLOR, RIGHT);
    auto sky = std::make_shared<Material>(Material::Kind::RadialGradient);
    sky->SetColor(Material::CENTER_COLOR, SKY_CENTER);
    sky->SetColor(Material::OUTSIDE_COLOR, SKY_EDGE);

    Node* background = root.CreateChild("background");
    background->SetPosition(At(270, 480));
    // Larger than the 540x960 layout: at 960 pixels of visible height, a width of 1080 fills
    // screens up to an aspect of 1.125. Order -10 keeps it behind the rest.
    Shape(background, Sprite::Shape::Rect, 1080, 1440, -10)->material = sky;

    Node* shade = root.CreateChild("title shadow");
    // Two pixels right of the title and three below it, with a lower sorting order, so it shows as
    // a drop shadow.
    shade->SetPosition(At(272, 80));
    Label(shade, "Lexiloop", 44, FontStyle::Bold, Color::Black().WithAlpha(0.25f), 0);
    Node* title = root.CreateChild("title");
    title->SetPosition(At(270, 77));
    Label(title, "Lexiloop", 44, FontStyle::Bold, Color::White(), 1);
    Node* subtitle = root.CreateChild("subtitle");
    subtitle->SetPosition(At(270, 121));
    Label(subtitle, "LEVEL 12  \xE2\x80\xA2  demo scene", 22, FontStyle::Regular, Color::White().WithAlpha(0.85f), 1);

    // Board: hidden tiles turn into the level set's gradient with a pop when their word is found.
    for (const Cell& c : CELLS) {
        Node* tile = root.CreateChild(std::string("tile ") + c.letter);
        // Tiles are 80 wide at a pitch of 88, and + 40 moves from corner to centre. Four columns
        // take 4 * 88 - 8 = 344 pixels, so 98 on either side centres them in 540. Cell (0, 0)
        // lands at (138, 288); c.y + 1 makes room for row -1.
        tile->SetPosition(At(98.0f + c.x * 88.0f + 40.0f, 160.0f + (c.y + 1) * 88.0f + 40.0f));
        Node* shadow = tile->CreateChild("shadow");
        shadow->SetLocalPosition({0, -5 * PX, 0});
        Sprite* s = Shape(shadow, Sprite::Shape::SoftShadow, 80, 80, 0);
        s->cornerRadius = 16 * PX;
        s->blur = 10 * PX;
        s->color = Color::Black().WithAlpha(0.3f);
        Sprite* face = Shape(tile, Sprite::Shape::RoundedRect, 80, 80, 1);
        face->cornerRadius = 16 * PX;
        face->color = Color::FromBytes(255, 255, 255, 0xD9);
        Node* letterNode = tile->CreateChild("letter");
        Label(letterNode, std::string(1, c.letter), 50, FontStyle::Bold, Color::White(), 2);
        letterNode->SetActive(false);
        // A hidden tile keeps its pale face and inactive letter. The A of WAKE still appears,
        // because the shared cell carries WAVE's time.
        if (c.revealAt < 0) continue;
        tweens.DelayedCall(
            c.revealAt,
            [&tweens, tile, face, letterNode, warm] {
                // The callback holds its own reference to the material, which therefore outlives
                // Build. The tile jumps to 0.6 of its size and grows back in 0.35 s, overshooting
                // a little; the last one, at 1.8 s, settles at 2.15 s.
                face->material = warm;
                face->color = Color::White();
                letterNode->SetActive(true);
                tile->SetLocalScale(0.6f);
                tweens.Scale(tile, 1.0f, 0.35f)->SetEase(Ease::OutBack);
            },
            TimeMode::Game, tile);
    }

    // Letter wheel with a swipe being drawn through W, A, V.
    const Vector3 centre = At(270, 760);
    Node* wheel = root.CreateChild("wheel");
    wheel->SetPosition(centre);
    Shape(wheel, Sprite::Shape::Circle, 300, 300, 0)->color = Color::White().WithAlpha(0.22f);
    // W, A and V stand first because the selection and the swipe below use indices 0 to 2.
    const char letters[] = {'W', 'A', 'V', 'E', 'K', 'O'};
    std::array<Vector3, 6> spots{};
    for (int i = 0; i < 6; ++i) {
        // Starts at -90 degrees and steps by 60. With sine subtracted from y, i = 0 is at the top
        // and the letters run clockwise.
        const float a = static_cast<float>(i) / 6.0f * 6.2831853f - 1.5707963f;
        spots[i] = {centre.x + std::cos(a) * 102 * PX, centre.y - std::sin(a) * 102 * PX, 0};
        Node* spot = root.CreateChild(std::string("letter ") + letters[i]);
        spot->SetPosition(spots[i]);
        Sprite* knob = Shape(spot, Sprite::Shape::Circle, 70, 70, 2);
        knob->material = warm;
        TextMesh* text = Label(spot, std::string(1, letters[i]), 50, FontStyle::Bold, INK, 3);
        // The knob is fully transparent until its letter is selected.
        knob->color = Color::White().WithAlpha(0.0f);
        if (i >= 3) continue;
        // Selected when the swipe reaches it: 0.2 s, then one letter every 0.6 s.
        tweens.DelayedCall(
            i == 0 ? 0.0f : 0.2f + 0.6f * static_cast<float>(i),
            [knob, text] {
                // Runs at 0 s for W, 0.8 s for A and 1.4 s for V, the last two being the moments a
                // swipe line arrives there.
                knob->color = Color::White();
                text->color = Color::White();
            },
            TimeMode::Game, spot);
    }
    for (int k = 0; k < 2; ++k) {
        Node* lineNode = root.CreateChild("swipe");
        auto* line = lineNode->AddComponent<LineRenderer>();
        line->width = 14 * PX;
        line->color = RIGHT;
        line->sortingOrder = 1;
        const Vector3 a = spots[static_cast<std::size_t>(k)], b = spots[static_cast<std::size_t>(k) + 1];
        // Both ends start on the same spot, so the line has no length until its delay is over.
        line->SetPositions(a, a);
        tweens
            .Float([] { return 0.0f; },
                   [line, a, b](float f) { line->SetPositions(a, {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, 0}); },
                   1.0f, 0.6f, lineNode)
            ->SetDelay(0.2f + 0.6f * static_cast<float>(k))
            ->SetEase(Ease::Linear);
    }

    // The word being spelt, on its plate above the wheel.
    Node* plate = root.CreateChild("word plate");
    plate->SetPosition(At(270, 575));
    Sprite* plateFace = Shape(plate, Sprite::Shape::RoundedRect, 160, 52, 1);
    // Half the plate's height of 52, which makes its ends round.
    plateFace->cornerRadius = 26 * PX;
    plateFace->material = warm;
    TextMesh* word = Label(plate, "W", 34, FontStyle::Bold, Color::White(), 2);
    // The word grows at 0.8 and 1.4 s, together with the selection of A and V.
    tweens.DelayedCall(0.8f, [word] { word->text = "WA"; }, TimeMode::Game, plate);
    tweens.DelayedCall(1.4f, [word] { word->text = "WAV"; }, TimeMode::Game, plate);
}

}  // namespace lexiloop
