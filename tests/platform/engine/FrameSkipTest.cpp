// A window's loop skips frames that would look like the one on screen, so a static screen costs
// almost nothing; anything that changes the picture must still reach the screen.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"
#include "platform/render/NullRenderer.h"

namespace lexiloop {
namespace {

class CountingRenderer : public NullRenderer {
public:
    void BeginFrame(Color clear) override {
        // Counting here counts the pictures started, since a skipped frame does not reach
        // BeginFrame.
        ++frames;
        NullRenderer::BeginFrame(clear);
    }
    int frames = 0;
};

TEST(FrameSkip, OnlyFramesThatChangeThePictureAreDrawn) {
    Engine engine;
    CountingRenderer renderer;
    engine.SetRenderer(&renderer);
    engine.skipUnchangedFrames = true;
    Node* node = engine.scene().root().CreateChild("square");
    auto* sprite = node->AddComponent<Sprite>();
    sprite->shape = Sprite::Shape::Rect;
    sprite->size = {1, 1};
    auto* text = engine.scene().root().CreateChild("label")->AddComponent<TextMesh>();
    text->text = "12";

    // Runs the given number of steps and returns how many were drawn. Taking the difference keeps
    // the draws of earlier checks out of the result.
    const auto drawnOver = [&](int frames) {
        const int before = renderer.frames;
        for (int i = 0; i < frames; ++i) engine.Step(Engine::kFixedStep);
        return renderer.frames - before;
    };
    EXPECT_EQ(drawnOver(30), 1) << "a still screen is drawn once";
    // 0.25 s is 15 steps of 1/60 s. The last of them draws the final position, so the steps that
    // follow have nothing new to show.
    engine.tweens().Move(node, Vector3{2, 0, 0}, 0.25f);
    EXPECT_EQ(drawnOver(15), 15) << "every frame of a moving tween";
    EXPECT_EQ(drawnOver(30), 0) << "the tween has ended";
    // Only the field is assigned and InvalidateFrame is not called, yet the change must be
    // noticed. It costs one draw, and the remaining four steps are skipped.
    text->text = "13";
    EXPECT_EQ(drawnOver(5), 1) << "a changed text";
    sprite->color = Color{1, 0, 0, 1};
    EXPECT_EQ(drawnOver(5), 1) << "a changed colour";
    node->SetActive(false);
    EXPECT_EQ(drawnOver(5), 1) << "a hidden object";
    // Nothing in the scene differs here, so the one draw comes from the request alone and does not
    // repeat.
    engine.InvalidateFrame();
    EXPECT_EQ(drawnOver(5), 1) << "the window asked for a redraw (exposed, resized)";
    engine.SetScreenSize({600, 900});
    EXPECT_EQ(drawnOver(5), 1) << "a new screen size";
    engine.skipUnchangedFrames = false;
    // The picture is still the same, so these five draws show that the flag alone turns skipping
    // off.
    EXPECT_EQ(drawnOver(5), 5) << "without skipping, every frame";
}

}  // namespace
}  // namespace lexiloop
