#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/flow/ChapterManager.h"
#include "platform/assets/AssetLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprite.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/PixelBuffer.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/time/FakeClock.h"
#include "services/utils/TimeUtil.h"
#include "shell/background/BackgroundController.h"
#include "support/LogCapture.h"
#include "support/PictureHeaders.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

// A background controller over a small asset folder: every home picture, progress pictures 105
// and 106 and the daily picture 1, and a chapter whose level sets ask for 205 (only 105 exists),
// 106, and 250 (neither 250 nor 150 exists), ten levels each.
class BackgroundFixture : public ::testing::Test {
protected:
    BackgroundFixture() {
        for (int id : BackgroundController::mainBgIds) WritePicture("Progress", id);
        WritePicture("Progress", 105);
        WritePicture("Progress", 106);
        WritePicture("Daily", 1);
        ChapterCollection collection;
        ChapterData chapter;
        chapter.chapterId = 1;
        chapter.startLevelNo = 1;
        chapter.endLevelNo = 30;
        // With ten levels each from level 1, levels 1-10 ask for 205, 11-20 for 106 and 21-30 for
        // 250.
        for (int id : {205, 106, 250}) {
            LevelSetData set;
            set.levelCount = 10;
            set.backgroundId = id;
            chapter.levelSets.push_back(set);
        }
        // Has to come before the push_back below, which stores a copy of the chapter as it is at
        // that moment.
        chapter.ComputeCache();
        collection.chapters.push_back(chapter);
        chapters = std::make_unique<ChapterManager>(collection);
        // A process-wide pointer to an object this fixture owns, so the destructor clears it
        // again.
        ChapterManager::Instance = chapters.get();
        TimeUtil::SetClock(&clock);
        SetDay(0);
        engine.SetRenderer(&renderer);
    }
    ~BackgroundFixture() override {
        // The controller goes first, while the chapter manager and the clock it may look up are
        // still installed.
        background.reset();
        ChapterManager::Instance = nullptr;
        TimeUtil::SetClock(nullptr);
    }

    // ASSERT_TRUE leaves just this function when it fails, and needs it to return void; the caller
    // carries on.
    void WritePicture(const std::string& folder, int id) {
        std::filesystem::create_directories(dir / "Backgrounds" / folder);
        ASSERT_TRUE(PixelBuffer(2, 4, {10, 20, 30, 255})
                        .SavePng((dir / "Backgrounds" / folder / (std::to_string(id) + ".png")).string()));
    }
    // Days count from 1 January 1970, day 0. The number is added to the day of the month, so it
    // has to stay between 0 and 30.
    void SetDay(int day, int hour = 12) { clock.SetLocalNow(DateTime(1970, 1, 1 + day, hour, 0, 0, DateTimeKind::Local)); }
    // Replaces the controller of an earlier call, so references from that call are no longer
    // valid. The new one is built before the old one is destroyed.
    BackgroundController& Make() {
        background = std::make_unique<BackgroundController>(engine, assets, preferences);
        return *background;
    }

    testing::TempDir dir;
    AssetLoader assets{dir.path()};
    MemoryPreferences preferences;
    FakeClock clock;
    // Declared before the engine, which is given a pointer to it, so that it is destroyed after
    // the engine.
    NullRenderer renderer;
    Engine engine;
    std::unique_ptr<ChapterManager> chapters;
    // Last, so that it is destroyed before the engine, assets and preferences it was made with.
    std::unique_ptr<BackgroundController> background;
};

TEST_F(BackgroundFixture, HomePictureFollowsTheLocalDayThroughTheTwelveIds) {
    struct Case {
        int day;
        int hour;
        int id;
    };
    // The id is picked by the day modulo twelve: day 12 is back at the first id, 199. Hours 0 and
    // 23 show that the time of day has no influence.
    const Case cases[] = {{0, 0, 199}, {1, 0, 198}, {11, 23, 161}, {12, 0, 199}, {13, 12, 198}};
    BackgroundController& bg = Make();
    for (const auto& c : cases) {
        SetDay(c.day, c.hour);
        bg.SetMainBackgroundImmediate();
        EXPECT_EQ(bg.CurrentPicture().path, "Backgrounds/Progress/" + std::to_string(c.id)) << "day " << c.day;
        EXPECT_TRUE(bg.backgroundRenderer->texture);
    }
    EXPECT_TRUE(bg.mainBgSet);
    // -1 stands for no level while the home picture is showing.
    EXPECT_EQ(bg.setLevelNo, -1);

    // A missing home picture falls back to the designer's picture.
    std::filesystem::remove(dir / "Backgrounds/Progress/199.png");
    SetDay(0);
    // Picture 199 was shown earlier in this test, yet the deleted file is noticed: the picture is
    // looked up again.
    bg.SetMainBackgroundImmediate();
    EXPECT_EQ(bg.CurrentPicture().path, "Backgrounds/Daily/1");
}

// A picture file claiming 16000x16000 pixels (a few hundred kilobytes can) is refused from its
// header, named in the log with its size, and the fallback shows as for a missing file.
TEST_F(BackgroundFixture, APictureLargerThanAnyDrawnOneShowsTheFallback) {
    // Overwrites the valid picture the fixture wrote.
    testing::WritePngHeader(dir / "Backgrounds/Progress/199.png", 16000, 16000);
    testing::WritePngHeader(dir / "Backgrounds/Progress/106.png", 16000, 16000);
    testing::LogCapture log;
    BackgroundController& bg = Make();
    bg.SetMainBackgroundImmediate();
    EXPECT_EQ(bg.CurrentPicture().path, "Backgrounds/Daily/1");
    EXPECT_TRUE(bg.backgroundRenderer->texture);
    EXPECT_TRUE(log.Has(LogKind::Error, (dir / "Backgrounds/Progress/199.png").string() + ": 16000x16000 pixels"));

    // Level set 2 asks for 106, and then for 6, which does not exist either.
    bg.SetLevelBackground(GameMode::Progress, 14, [] {});
    engine.Advance(0.5);
    EXPECT_EQ(bg.CurrentPicture().path, "");
    EXPECT_TRUE(log.Has(LogKind::Error, (dir / "Backgrounds/Progress/106.png").string() + ": 16000x16000 pixels"));
}

TEST_F(BackgroundFixture, LevelPictureFadesInWithTheHundredLowerFallback) {
    struct Case {
        GameMode mode;
        int levelNo;
        std::string picture;  // empty: no picture at all
    };
    // Level 3 asks for 205 and gets 105, a hundred lower. Level 25 asks for 250, then 150, and
    // neither exists, so it ends with no picture. Daily mode does not use the level set: level 4
    // would otherwise give 105.
    const Case cases[] = {
        {GameMode::Progress, 3, "Backgrounds/Progress/105"},
        {GameMode::Repeat, 14, "Backgrounds/Progress/106"},
        {GameMode::Daily, 4, "Backgrounds/Daily/1"},
        {GameMode::Progress, 25, ""},
    };
    for (const auto& c : cases) {
        BackgroundController& bg = Make();
        bg.SetMainBackgroundImmediate();
        int completed = 0;
        bg.SetLevelBackground(c.mode, c.levelNo, [&] { ++completed; });
        EXPECT_FALSE(bg.mainBgSet);
        EXPECT_EQ(bg.setLevelNo, c.levelNo);
        EXPECT_TRUE(bg.backgroundTransitionRenderer->node().activeSelf());
        // The fade takes between 0.2 and 0.4 seconds, so this stops partway: the incoming picture
        // is half transparent and the callback has not run.
        engine.Advance(0.2);
        EXPECT_EQ(completed, 0);
        EXPECT_GT(bg.backgroundTransitionRenderer->color.a, 0.0f);
        EXPECT_LT(bg.backgroundTransitionRenderer->color.a, 1.0f);
        engine.Advance(0.2);
        EXPECT_EQ(completed, 1) << c.levelNo;
        EXPECT_EQ(bg.CurrentPicture().path, c.picture) << c.levelNo;
        // With no picture to show, the renderer is switched off.
        EXPECT_EQ(bg.backgroundRenderer->enabled(), !c.picture.empty());
        EXPECT_FALSE(bg.backgroundTransitionRenderer->node().activeSelf());
    }
}

TEST_F(BackgroundFixture, RepeatedRequestsForThePictureShowingDoNothing) {
    BackgroundController& bg = Make();
    bg.SetMainBackgroundImmediate();
    int calls = 0;
    const auto count = [&] { ++calls; };
    bg.SetMainBackground(count);
    engine.Advance(0.5);
    // A request for what already shows is dropped together with its callback, so a caller must not
    // wait for that callback.
    EXPECT_EQ(calls, 0);

    bg.SetLevelBackground(GameMode::Progress, 3, count);
    engine.Advance(0.5);
    EXPECT_EQ(calls, 1);
    bg.SetLevelBackground(GameMode::Progress, 3, count);
    EXPECT_FALSE(bg.backgroundTransitionRenderer->node().activeSelf());
    engine.Advance(0.5);
    EXPECT_EQ(calls, 1);

    // The same level again after the home picture is a change.
    bg.SetMainBackground(count);
    engine.Advance(0.5);
    EXPECT_EQ(bg.CurrentPicture().path, "Backgrounds/Progress/199");
    bg.SetLevelBackground(GameMode::Progress, 3, count);
    engine.Advance(0.5);
    // One call from the first level request, one from the return home and one from this request;
    // the two repeated requests added none.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(bg.CurrentPicture().path, "Backgrounds/Progress/105");
}

TEST_F(BackgroundFixture, DarkModeTintsAtOnceAndLaterChangesFadeInAtThatTint) {
    BackgroundController& bg = Make();
    bg.SetMainBackgroundImmediate();
    bg.SetDarkModeOn();
    const Color dark{0.75f, 0.75f, 0.75f, 1};
    EXPECT_EQ(bg.backgroundRenderer->color, dark);
    bg.SetLevelBackground(GameMode::Progress, 14, [] {});
    // The incoming picture starts fully transparent but already tinted, so the fade changes its
    // alpha and there is no jump in brightness at the end.
    EXPECT_EQ(bg.backgroundTransitionRenderer->color, dark.WithAlpha(0));
    engine.Advance(0.5);
    EXPECT_EQ(bg.backgroundRenderer->color, dark);
    EXPECT_EQ(bg.CurrentPicture().path, "Backgrounds/Progress/106");
    bg.SetDarkModeOff();
    EXPECT_EQ(bg.backgroundRenderer->color, Color::White());

    // The stored switch applies when the controller is made.
    preferences.SetInt("DarkMode", 1);
    // Make destroys the controller that bg refers to, so bg must not be used after this.
    EXPECT_EQ(Make().backgroundRenderer->color, dark);
}

TEST_F(BackgroundFixture, SlowChangeSlidesTheNextSetInAndLeavesTheLevelNumber) {
    BackgroundController& bg = Make();
    bg.SetLevelBackground(GameMode::Progress, 10, [] {});
    // Lets the first fade end, so that the slide starts from a settled picture.
    engine.Advance(0.5);
    int completed = 0;
    // Level 10 is the last of the first set and 11 the first of the second, which asks for 106.
    bg.AnimateLevelSetChange(11, [&] { ++completed; });
    EXPECT_TRUE(bg.backgroundBaseRenderer->node().activeSelf());
    // During the slide the next picture lies five orders below the current one, which moves away
    // to the left above it.
    EXPECT_EQ(bg.backgroundTransitionRenderer->sortingOrder, bg.backgroundRenderer->sortingOrder - 5);
    engine.Advance(1.2);
    EXPECT_LT(bg.backgroundRenderer->node().localPosition().x, 0.0f);
    engine.Advance(0.9);
    // 2.1 seconds have passed and the slide is still running; it ends before 2.4.
    EXPECT_EQ(completed, 0);
    engine.Advance(0.3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(bg.CurrentPicture().path, "Backgrounds/Progress/106");
    EXPECT_EQ(bg.setLevelNo, 10);
    EXPECT_FALSE(bg.mainBgSet);
    EXPECT_FALSE(bg.backgroundBaseRenderer->node().activeSelf());
    // Position, scale and sorting order are put back, because the same renderers serve the next
    // change.
    EXPECT_EQ(bg.backgroundRenderer->node().localPosition(), Vector3{});
    EXPECT_EQ(bg.backgroundRenderer->node().localScale(), Vector3::One());
    EXPECT_EQ(bg.backgroundTransitionRenderer->sortingOrder, bg.backgroundRenderer->sortingOrder);
}

// The home screen reads the next level's picture ahead; once play has moved on to another set,
// that picture is not kept for the rest of the session.
TEST_F(BackgroundFixture, APictureReadAheadIsLetGoOncePlayHasLeftItsSet) {
    BackgroundController& bg = Make();
    bg.SetMainBackgroundImmediate();
    bg.PreloadLevelBackground(GameMode::Progress, 3);
    engine.Advance(1.0);
    const TextureHandle first = bg.GetLevelBackground(GameMode::Progress, 3)->texture;
    ASSERT_TRUE(first);
    bg.SetLevelBackground(GameMode::Progress, 3, [] {});
    engine.Advance(0.5);
    EXPECT_EQ(bg.CurrentPicture().texture, first);
    bg.AnimateLevelSetChange(11, [] {});
    engine.Advance(2.5);
    bg.SetLevelBackground(GameMode::Progress, 12, [] {});
    engine.Advance(0.5);
    EXPECT_EQ(bg.CurrentPicture().path, "Backgrounds/Progress/106");
    EXPECT_EQ(renderer.GetTextureSize(first), (TextureSize{})) << "the first set's picture is still held";
}

// The larger of the two ratios wins, so the picture covers the view and may stick out on one side.
// At 540x960 the view is 5.625 by 10 units: 5.625 / 5.12 is about 1.10 and 10 / 10.24 about 0.98,
// so the width decides. At 540x1200 the view is 4.5 units wide, and the height decides.
TEST_F(BackgroundFixture, CoverScaleFillsTheViewWhateverItsShape) {
    struct Case {
        float width, height;
        float scale;
    };
    // Orthographic size 5: 10 units high; the 5.12 x 10.24 picture is scaled to the tighter side.
    const Case cases[] = {{540, 960, 10 * 0.5625f / 5.12f}, {540, 1200, 10 / 10.24f}, {1080, 1080, 10 / 5.12f}};
    for (const auto& c : cases) {
        engine.SetScreenSize({c.width, c.height});
        // A new controller for each size, made after the size is set.
        EXPECT_NEAR(Make().node().localScale().x, c.scale, 1e-4) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace lexiloop
