/*
 * Checks that raising the sorting orders of a node tree reaches the right renderers by the right
 * amount, and that the opposite amount restores them. The tree has one renderer of each relevant
 * sort, with start values far enough apart to tell which was changed.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"
#include "services/utils/Utils.h"

namespace lexiloop {
namespace {

// A node with its own sprite, a text below it, a switched-off sprite below that, and a line.
TEST(IncreaseSortings, LiftsTheNodeTwiceItsSubtreeOnceInactivePartsTooAndUndoesExactly) {
    Engine engine;
    Node* root = engine.scene().root().CreateChild("Root");
    auto* own = root->AddComponent<Sprite>();
    own->sortingOrder = 10;
    auto* text = root->CreateChild("Text")->AddComponent<TextMesh>();
    text->sortingOrder = 20;
    Node* hidden = root->CreateChild("Hidden");
    // Switched off so that a walk over active nodes alone would miss the sprite and leave it at
    // 30.
    hidden->SetActive(false);
    auto* off = hidden->AddComponent<Sprite>();
    off->sortingOrder = 30;
    auto* line = root->CreateChild("Line")->AddComponent<LineRenderer>();
    line->sortingOrder = 40;

    // The root's own sprite gets the amount twice, 10 + 2 * 4000 = 8010, while the text below gets
    // it once, 20 + 4000 = 4020.
    Utils::IncreaseSortings(*root, 4000);
    EXPECT_EQ(own->sortingOrder, 8010);
    EXPECT_EQ(text->sortingOrder, 4020);
    EXPECT_EQ(off->sortingOrder, 4030);
    EXPECT_EQ(line->sortingOrder, 40) << "lines lift themselves";
    Utils::IncreaseSortings(*root, -4000);
    EXPECT_EQ(own->sortingOrder, 10);
    EXPECT_EQ(text->sortingOrder, 20);
    EXPECT_EQ(off->sortingOrder, 30);
}

}  // namespace
}  // namespace lexiloop
