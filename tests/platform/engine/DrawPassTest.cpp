/*
 * Draws small scenes into an offscreen renderer and reads single pixels back to see where things
 * land and what covers what. A test builds nodes, steps the engine once to draw a frame and
 * compares colours at chosen points; changing a node and stepping again shows the effect of that
 * change. One test also renders a second camera into a texture, apart from the normal frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Sprite.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace lexiloop {
namespace {

const Color RED{1, 0, 0, 1};
const Color GREEN{0, 1, 0, 1};
const Color BLUE{0, 0, 1, 1};

// Compares red, green and blue as bytes and leaves alpha out. By default each may be off by 8 of
// 255, so small rounding differences do not fail a test.
bool Near(Rgba8 got, Color want, int tolerance = 8) {
    return std::abs(got.r - Color::ToByte(want.r)) <= tolerance && std::abs(got.g - Color::ToByte(want.g)) <= tolerance &&
           std::abs(got.b - Color::ToByte(want.b)) <= tolerance;
}

// The size is in scene units and the square is centred on the given point: at 20 pixels per unit,
// a size of 2 covers 40 by 40 pixels.
Sprite* Square(Engine& engine, Vector3 at, float size, Color color, int order) {
    Node* n = engine.scene().root().CreateChild("square");
    n->SetPosition(at);
    auto* s = n->AddComponent<Sprite>();
    s->shape = Sprite::Shape::Rect;
    s->size = {size, size};
    s->color = color;
    s->sortingOrder = order;
    return s;
}

// 100x200 pixels over a camera of orthographic size 5: 20 pixels per scene unit, origin at (50, 100).
class DrawPass : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = OffscreenRenderer::Create(100, 200);
        ASSERT_NE(renderer, nullptr);
        engine.SetRenderer(renderer.get());
    }
    Rgba8 Px(int x, int y) { return renderer->ReadPixels().At(x, y); }

    Engine engine{Vector2{100, 200}};
    std::unique_ptr<OffscreenRenderer> renderer;
};

TEST_F(DrawPass, HigherDrawingOrderDrawsOnTopWhateverTheTreeOrder) {
    // Red spans x 30 to 70 and green, one unit to the right, 50 to 90. Pixel 55 therefore lies in
    // both and 75 in green alone. Red is created first, so tree order alone would not put it on
    // top.
    Square(engine, {0, 0}, 2, RED, 10);
    Sprite* green = Square(engine, {1, 0}, 2, GREEN, 5);
    engine.Step(Engine::kFixedStep);
    EXPECT_TRUE(Near(Px(55, 100), RED));    // overlap: red is higher
    EXPECT_TRUE(Near(Px(75, 100), GREEN));  // green alone
    EXPECT_TRUE(Near(Px(5, 5), Color::Black()));
    green->sortingOrder = 20;  // a lift puts it on top
    engine.Step(Engine::kFixedStep);
    EXPECT_TRUE(Near(Px(55, 100), GREEN));
    green->node().SetActive(false);
    engine.Step(Engine::kFixedStep);
    EXPECT_TRUE(Near(Px(75, 100), Color::Black()));
}

TEST_F(DrawPass, LinesAndScaledSpritesLandWhereTheSceneSaysAndUiCoversThem) {
    Sprite* s = Square(engine, {-1, 2}, 1, BLUE, 0);
    s->node().SetLocalScale(2.0f);  // 2 units wide around (-1, 2): pixels 10..50 by 40..80
    Node* lineNode = engine.scene().root().CreateChild("line");
    auto* line = lineNode->AddComponent<LineRenderer>();
    // At 0.5 units wide the line is 10 pixels thick, from y 155 to 165, which puts 160 inside and
    // 166 just outside.
    line->SetPositions({-2, -3, 0}, {2, -3, 0});
    line->width = 0.5f;
    line->color = GREEN;
    line->sortingOrder = 450;
    Node* canvas = engine.scene().root().CreateChild("canvas");
    canvas->AddComponent<Canvas>();
    Node* bar = canvas->CreateChild("bar");
    auto* image = bar->AddComponent<Image>();
    image->shape = Image::Shape::Rect;
    image->color = RED;
    // The anchors span the whole width, so a size of 0 in x means as wide as the canvas. With the
    // pivot at the bottom, the height grows upwards from the lower edge.
    bar->rectTransform()->SetAnchors({0, 0}, {1, 0});
    bar->rectTransform()->pivot = {0.5f, 0};
    bar->rectTransform()->sizeDelta = {0, 192};  // the bottom tenth of a 1920-unit-high canvas
    auto* group = canvas->AddComponent<CanvasGroup>();
    engine.Step(Engine::kFixedStep);
    EXPECT_TRUE(Near(Px(12, 42), BLUE));
    EXPECT_TRUE(Near(Px(48, 78), BLUE));
    EXPECT_TRUE(Near(Px(8, 60), Color::Black()));
    EXPECT_TRUE(Near(Px(50, 160), GREEN));  // y = -3 is 60 pixels below the centre
    EXPECT_TRUE(Near(Px(50, 166), Color::Black()));
    // The bar takes the lowest 20 of 200 pixel rows, from 180 down, so 195 is inside it and 175
    // above it.
    EXPECT_TRUE(Near(Px(50, 195), RED));
    EXPECT_TRUE(Near(Px(50, 175), Color::Black()));
    // The group sits on the canvas node, so its alpha also applies to the bar below it.
    group->alpha = 0;  // a faded group draws nothing
    engine.Step(Engine::kFixedStep);
    EXPECT_TRUE(Near(Px(50, 195), Color::Black()));
}

TEST_F(DrawPass, SecondCameraDrawsOnlyItsLayerIntoATexture) {
    Square(engine, {0, 0}, 2, RED, 0);
    // The main view is only 5 units wide, so at x = 100 this square is far outside it. The second
    // camera is placed there instead.
    Sprite* copy = Square(engine, {100, 0}, 2, GREEN, 0);
    copy->node().SetLayer(3);
    // Taking layer 3 out of the main camera and giving the second camera nothing else splits the
    // two squares between them.
    engine.mainCamera().cullingMask &= ~(1u << 3);
    Node* shotNode = engine.scene().root().CreateChild("shot camera");
    shotNode->SetPosition({100, 0, 0});
    auto* shot = shotNode->AddComponent<Camera>();
    shot->cullingMask = 1u << 3;
    shot->targetSize = {100, 200};
    engine.Step(Engine::kFixedStep);
    EXPECT_TRUE(Near(Px(50, 100), RED));

    TextureHandle target = renderer->CreateRenderTarget(100, 200);
    renderer->SetRenderTarget(target);
    renderer->Clear(Color::Black());
    engine.RenderScene(*shot);
    // The pixels have to be read while the texture is still the render target, before the next
    // line lets go of it.
    PixelBuffer pixels = renderer->ReadPixels();
    renderer->SetRenderTarget({});
    EXPECT_TRUE(Near(pixels.At(50, 100), GREEN));
    EXPECT_TRUE(Near(pixels.At(5, 5), Color::Black()));
}

}  // namespace
}  // namespace lexiloop
