/*
 * Checks scene loading against a running engine: a scene is registered as a list of build steps, a
 * load is asked for, and the engine is advanced so that the steps run. A load finishes only as
 * frames pass, so the tests advance the engine before looking at the result, while a refused
 * request shows at once as a null handle. The tests cover an additive load with its progress, a
 * plain load that replaces what is there, and the requests that are turned down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"
#include "support/LogCapture.h"

namespace lexiloop {
namespace {

TEST(SceneLoader, AdditiveLoadBuildsOneStepPerFrameAndReportsProgress) {
    Engine engine;
    SceneLoader& scenes = engine.scenes();
    std::vector<std::string> built;
    scenes.Register("Loading", {[&](Node& root) { root.CreateChild("loading bar"); }});
    scenes.Register("Main", {[&](Node& root) { built.push_back("board"); root.CreateChild("board"); },
                             [&](Node&) { built.push_back("wheel"); },
                             [&](Node&) { built.push_back("popups"); },
                             [&](Node&) { built.push_back("intro"); }});
    // The first scene loaded becomes the active one even though it is added, and it stays active
    // once Main is in; the activeScene check below rests on this.
    scenes.LoadAdditive("Loading");
    engine.Advance(Engine::kFixedStep);
    ASSERT_TRUE(scenes.IsLoaded("Loading"));

    auto op = scenes.LoadAdditive("Main");
    ASSERT_NE(op, nullptr);
    std::vector<float> progress{op->progress};
    // The cap of ten entries ends the loop if the load never finishes; a good run has five, the
    // starting 0 and one after each of the four steps.
    while (!op->isDone && progress.size() < 10) {
        engine.Advance(Engine::kFixedStep);
        progress.push_back(op->progress);
    }
    EXPECT_EQ(progress, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(built, (std::vector<std::string>{"board", "wheel", "popups", "intro"}));
    EXPECT_TRUE(scenes.IsLoaded("Loading"));  // additive: the loading scene stays
    ASSERT_NE(scenes.SceneRoot("Main"), nullptr);
    EXPECT_NE(scenes.SceneRoot("Main")->Find("board"), nullptr);
    EXPECT_EQ(scenes.activeScene(), "Loading");
    EXPECT_TRUE(scenes.SetActiveScene("Main"));

    auto unload = scenes.Unload("Loading");
    engine.Advance(Engine::kFixedStep);
    EXPECT_TRUE(unload->isDone);
    EXPECT_FALSE(scenes.IsLoaded("Loading"));
    EXPECT_EQ(engine.scene().root().Find("Loading"), nullptr);
}

TEST(SceneLoader, PlainLoadReplacesScenesButKeepsWhatWasKept) {
    Engine engine;
    SceneLoader& scenes = engine.scenes();
    scenes.Register("Loading", {[](Node& root) { root.CreateChild("loader")->CreateChild("routine owner"); }});
    scenes.Register("Main", {[](Node&) {}});
    scenes.Load("Main");
    engine.Advance(Engine::kFixedStep);
    scenes.LoadAdditive("Loading");
    engine.Advance(Engine::kFixedStep);
    Node* keeper = scenes.SceneRoot("Loading")->Find("loader");
    // The weak reference turns empty if the node is destroyed, so the test can ask about it
    // without touching a dead pointer.
    Weak<Node> keep(keeper);
    scenes.KeepAcrossLoads(keeper);
    scenes.Load("Loading");  // replaces both scenes
    engine.Advance(2 * Engine::kFixedStep);
    EXPECT_FALSE(scenes.IsLoaded("Main"));
    EXPECT_TRUE(scenes.IsLoaded("Loading"));
    EXPECT_TRUE(keep);
    EXPECT_NE(keep.Get()->Find("routine owner"), nullptr);
}

TEST(SceneLoader, UnknownOrRepeatedScenesAreRefused) {
    Engine engine;
    SceneLoader& scenes = engine.scenes();
    testing::LogCapture log;
    scenes.Register("Main", {[](Node&) {}});
    EXPECT_EQ(scenes.LoadAdditive("Nowhere"), nullptr);
    // No frame runs between the two requests, so a load that is still pending already makes the
    // next one a repeat.
    EXPECT_NE(scenes.LoadAdditive("Main"), nullptr);
    EXPECT_EQ(scenes.LoadAdditive("Main"), nullptr);
    EXPECT_EQ(scenes.Unload("Nowhere"), nullptr);
    EXPECT_EQ(log.Count(LogKind::Error), 3u);
}

}  // namespace
}  // namespace lexiloop
