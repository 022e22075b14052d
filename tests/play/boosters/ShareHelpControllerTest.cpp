// The share picture's rig on a plain engine with a renderer that draws nothing: what it puts in
// the picture, not how it looks (the game's scenario test looks at the pixels).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/level/LevelData.h"
#include "core/level/LevelFactory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/TextMesh.h"
#include "platform/render/NullRenderer.h"
#include "play/board/BoardItem.h"
#include "play/boosters/ShareHelpController.h"
#include "play/boosters/ShareHelpLetterItem.h"

namespace lexiloop {
namespace {

// Both words start at the same P, so the board has 6 + 3 - 1 = 8 cells. The words are the same for
// every level number, which lets a test change the number alone.
std::shared_ptr<LevelModel> Level(int levelNo) {
    LevelData data;
    data.levelNo = levelNo;
    data.words = {{"PLANET", {0, 2}, WordDirection::Horizontal}, {"PEA", {0, 2}, WordDirection::Vertical}};
    auto model = LevelFactory().Create(data, nullptr);
    model->levelNo = levelNo;
    return model;
}

class ShareHelpRig : public ::testing::Test {
protected:
    ShareHelpRig() { engine.SetRenderer(&renderer); }
    // Each call makes a separate rig, so a second picture cannot simply reuse the first one's
    // letters.
    ShareHelpController& NewRig() {
        Node* rig = engine.pool().Instantiate(ShareHelpController::Template(), nullptr);
        return *rig->GetComponent<ShareHelpController>();
    }
    static std::string Letters(const ShareHelpController& rig) {
        std::string row;
        for (const ShareHelpLetterItem* item : rig._letterItems) row += item->Text->text;
        return row;
    }
    // The scene keeps a plain pointer to the level, so the caller must hold on to the level until
    // Shoot is done.
    ShareHelpController::Scene SceneOf(const LevelModel& level) {
        ShareHelpController::Scene scene;
        scene.level = &level;
        scene.cells = level.letters;
        return scene;
    }

    // Declared before the engine because members are destroyed in reverse order, so the engine
    // goes first and its renderer pointer stays valid until then.
    NullRenderer renderer;
    Engine engine;
};

TEST_F(ShareHelpRig, CopiesEveryCellInItsStateAndTheWheelLettersInAnOrderFixedByTheLevel) {
    auto level = Level(22);
    level->letters[1]->SetState(LetterState::Hint);
    // The hint sits on the L, which is not part of PEA, so the board now has hidden, hint and
    // revealed cells to copy.
    for (const auto& cell : level->words[1]->letters) cell->SetState(LetterState::Revealed);
    ShareHelpController& rig = NewRig();
    const ShareHelpController::Shot shot = rig.Shoot(SceneOf(*level));
    EXPECT_EQ(shot.pixels.Width(), 512);
    EXPECT_EQ(shot.pixels.Height(), 512);
    ASSERT_EQ(rig._boardItems.size(), level->letters.size());
    for (std::size_t i = 0; i < level->letters.size(); ++i)
        EXPECT_EQ(rig._boardItems[i]->GetState(), level->letters[i]->GetState()) << "cell " << i;
    // PLANET spans x 0 to 5. PEA runs down from y 2 to 0, so the highest row is 2.
    EXPECT_EQ(rig.maxX, 5);
    EXPECT_EQ(rig.maxY, 2);

    const std::string row = Letters(rig);
    std::string sorted = row;
    std::sort(sorted.begin(), sorted.end());
    // PEA uses only letters that PLANET already has, so it adds none to the wheel.
    EXPECT_EQ(sorted, "AELNPT") << "the longest word's letters, each once";
    // Taken again, the same order; another level number shuffles them otherwise.
    ShareHelpController& again = NewRig();
    again.Shoot(SceneOf(*level));
    EXPECT_EQ(Letters(again), row);
    ShareHelpController& other = NewRig();
    // Same words, different number, so a different row can only come from the number.
    auto level23 = Level(23);
    other.Shoot(SceneOf(*level23));
    EXPECT_NE(Letters(other), row);
}

TEST_F(ShareHelpRig, TheBoardIsFittedToThePictureWidthAndHeightAndNeverGrowsPastTheBoardsLargestTile) {
    const ShareHelpController& rig = NewRig();
    // Eight columns in 5.12 units less the 0.1 margin.
    EXPECT_NEAR(rig.BoardScale(8, 2), (5.12f - 0.1f) / 8, 1e-4);
    // Three columns would allow 5.02 / 3, about 1.67, so here the six rows between the two limits
    // decide.
    EXPECT_NEAR(rig.BoardScale(3, 6), (rig.BoardLimitTop - rig.BoardLimitBottom - 0.1f) / 6, 1e-4);
    // A single cell would fit at about 5 by width, so it is the cap of 1.15 that shows.
    EXPECT_FLOAT_EQ(rig.BoardScale(1, 1), 1.15f);
}

}  // namespace
}  // namespace lexiloop
