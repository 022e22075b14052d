/*
 * Checks how a canvas scales to the screen and how a RectTransform turns anchors, pivot, offsets
 * and size into a position. The canvas tests compare the scale and size with worked values and tie
 * a widget to the camera's view. The RectTransform tests set fields and read the node's local
 * position back, and one goes the other way by moving the node and reading the anchored position.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace lexiloop {
namespace {

TEST(Canvas, ReferenceResolutionFitsInsideTheScreen) {
    // The scale is the smaller of width / 1080 and height / 1920, and the canvas size is the
    // screen divided by it. For 1280 x 720 that is min(1.185, 0.375) = 0.375, giving 3413.3 x
    // 1920. With portrait set, the width is held at 1080.
    struct Case { Vector2 screen; bool portrait; float scale; Vector2 size; };
    const Case cases[] = {
        {{540, 960}, true, 0.5f, {1080, 1920}},
        {{1080, 1920}, true, 1.0f, {1080, 1920}},
        {{2160, 3840}, true, 2.0f, {1080, 1920}},
        // Wider than the reference: fitted to the height, the layout as wide as the reference.
        {{1280, 720}, true, 0.375f, {1080, 1920}},
        {{1920, 1080}, true, 0.5625f, {1080, 1920}},
        {{1280, 720}, false, 0.375f, {3413.3f, 1920}},
        // Narrower: fitted to the width, taller than the reference.
        {{500, 1000}, true, 0.463f, {1080, 2160}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << (c.portrait ? " portrait" : ""));
        Engine engine(c.screen);
        auto* canvas = engine.scene().root().CreateChild("canvas")->AddComponent<Canvas>();
        canvas->portrait = c.portrait;
        canvas->Refresh();
        // The tolerances cover the rounded table values: 500 / 1080 is 0.46296, listed as 0.463.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3);
        EXPECT_NEAR(canvas->size().x, c.size.x, 1.0);
        EXPECT_NEAR(canvas->size().y, c.size.y, 1.0);
    }
}

TEST(Canvas, WidgetsShareTheSceneCoordinatesOfTheCamera) {
    Engine engine;
    // An off-centre camera shows that the canvas follows it; at the origin a canvas that ignored
    // the camera would pass as well.
    engine.mainCamera().node().SetPosition({2, 3, 0});
    Node* canvasNode = engine.scene().root().CreateChild("canvas");
    canvasNode->AddComponent<Canvas>();
    Node* corner = canvasNode->CreateChild("corner");
    auto* rect = corner->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {1, 1};  // top right of the screen
    rect->anchoredPosition = {0, 0};
    engine.Step(Engine::kFixedStep);
    Vector3 top = corner->position();
    EXPECT_NEAR(top.x, 2 + engine.mainCamera().visibleWidth() / 2, 1e-4);
    // The camera sees 5 units above its centre, so the top edge is at 3 + 5 = 8.
    EXPECT_NEAR(top.y, 3 + 5.0f, 1e-4);
}

TEST(RectTransform, AnchorsPivotAndSizeDecideTheRectangle) {
    Engine engine;
    Node* parentNode = engine.scene().root().CreateChild("parent");
    auto* parent = parentNode->AddComponent<RectTransform>();
    parent->sizeDelta = {400, 200};
    Node* childNode = parentNode->CreateChild("child");
    auto* child = childNode->AddComponent<RectTransform>();

    child->Stretch({10, 20}, {30, 40});  // left, bottom / right, top insets
    // 400 - 10 - 30 = 360 wide and 200 - 20 - 40 = 140 high. The edges run from -190 to 170, which
    // puts the centre at -10.
    EXPECT_FLOAT_EQ(child->size().x, 360);
    EXPECT_FLOAT_EQ(child->size().y, 140);
    EXPECT_FLOAT_EQ(childNode->localPosition().x, -10);  // centre moved by the uneven insets
    EXPECT_FLOAT_EQ(childNode->localPosition().y, -10);

    child->SetAnchors({0, 1}, {0, 1});
    child->pivot = {0, 1};
    child->sizeDelta = {50, 50};
    child->anchoredPosition = {5, -5};
    // The anchor is the parent's top-left corner at (-200, 100), and the offset (5, -5) leads to
    // (-195, 95). With the pivot at the child's own top-left, the local position is that corner
    // and not the centre.
    EXPECT_FLOAT_EQ(childNode->localPosition().x, -195);
    EXPECT_FLOAT_EQ(childNode->localPosition().y, 95);

    childNode->SetLocalPosition({0, 0, 0});  // moving the node moves the anchored position
    // Zero lies 200 right of the anchor and 100 below it.
    EXPECT_FLOAT_EQ(child->anchoredPosition.x, 200);
    EXPECT_FLOAT_EQ(child->anchoredPosition.y, -100);

    parent->sizeDelta = {800, 200};  // the child keeps its anchor at the parent's top-left
    // The anchor moves to x = -400 and the offset of 200 is kept, so the child lands at -200 with
    // no layout call in between.
    EXPECT_FLOAT_EQ(childNode->localPosition().x, -200);
}

TEST(RectTransform, AnchoredPositionTweenMovesTheWidget) {
    Engine engine;
    Node* n = engine.scene().root().CreateChild("box");
    auto* rect = n->AddComponent<RectTransform>();
    engine.tweens().AnchorPos(rect, {100, -50}, 0.3f);
    // Longer than the tween's 0.3 seconds, so the end values are reached exactly.
    engine.Advance(0.5);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 100);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -50);
    EXPECT_FLOAT_EQ(n->localPosition().x, 100);
}

}  // namespace
}  // namespace lexiloop
