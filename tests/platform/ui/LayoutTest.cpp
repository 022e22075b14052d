/*
 * Checks the list, grid and scroll components by the sizes and positions they give to child boxes.
 * The list and grid tests call Layout directly and read the result, while the scroll test steps a
 * full Engine because it also needs pointer and wheel input. Child positions are measured from the
 * parent's centre with y upwards, so expected values start from half the parent's size.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace lexiloop {
namespace {

// The size is only a starting value: a layout may override it, as the grid does with its cells and
// a stretching list does with the width.
Node* Box(Node* parent, Vector2 size) {
    Node* n = parent->CreateChild("item");
    n->AddComponent<Image>();
    n->rectTransform()->sizeDelta = size;
    return n;
}

TEST(ListLayout, StacksActiveChildrenTopDownAndFitsItsHeight) {
    Engine engine;
    Node* list = engine.scene().root().CreateChild("list");
    list->AddComponent<RectTransform>()->sizeDelta = {500, 10};
    auto* layout = list->AddComponent<ListLayout>();
    layout->spacing = 10;
    // The last two values are the top and bottom padding, 20 and 30.
    layout->padding = {0, 0, 20, 30};
    Node* a = Box(list, {100, 100});
    Node* hidden = Box(list, {100, 100});
    // If the hidden child took part, the height would grow by its 100 and one more spacing of 10,
    // from 210 to 320.
    hidden->SetActive(false);
    Node* b = Box(list, {200, 50});
    layout->Layout();
    EXPECT_FLOAT_EQ(list->rectTransform()->size().y, 20 + 100 + 10 + 50 + 30);
    // Centres relative to the list's centre (its height is now 210, top at +105).
    EXPECT_FLOAT_EQ(a->localPosition().y, 105 - 20 - 50);
    EXPECT_FLOAT_EQ(b->localPosition().y, 105 - 20 - 100 - 10 - 25);
    EXPECT_FLOAT_EQ(a->localPosition().x, 0);

    layout->stretchChildren = true;
    layout->Layout();
    // The box was 200 wide; stretching gives it the list's full 500, as the horizontal padding is
    // zero.
    EXPECT_FLOAT_EQ(b->rectTransform()->size().x, 500);
}

TEST(GridLayout, FillsRowsLeftToRightWithCentredBlocks) {
    Engine engine;
    Node* grid = engine.scene().root().CreateChild("grid");
    grid->AddComponent<RectTransform>()->sizeDelta = {700, 10};
    auto* layout = grid->AddComponent<GridLayout>();
    layout->cellSize = {200, 100};
    layout->spacing = {20, 10};
    std::vector<Node*> cells;
    // The 1 x 1 boxes show that the size comes from cellSize and not from the child.
    for (int i = 0; i < 4; ++i) cells.push_back(Box(grid, {1, 1}));
    layout->Layout();
    // A fourth column would need 4 x 200 + 3 x 20 = 860.
    EXPECT_EQ(layout->columnCount(), 3);  // 3 x 200 + 2 x 20 = 640 fits in 700
    EXPECT_FLOAT_EQ(grid->rectTransform()->size().y, 210);
    // The 640 wide block is centred, so its left edge is at -320 and the first cell's centre at
    // -320 + 100 = -220.
    EXPECT_FLOAT_EQ(cells[0]->localPosition().x, -220);
    EXPECT_FLOAT_EQ(cells[2]->localPosition().x, 220);
    // The single cell of the second row starts at the block's left edge; the row is not centred on
    // its own.
    EXPECT_FLOAT_EQ(cells[3]->localPosition().x, -220);
    EXPECT_FLOAT_EQ(cells[3]->localPosition().y, cells[0]->localPosition().y - 110);
    EXPECT_FLOAT_EQ(cells[1]->rectTransform()->size().x, 200);
}

TEST(ScrollRect, DragAndWheelMoveTheContentWithinItsRangeAndCancelTheTap) {
    Engine engine;
    Node* canvas = engine.scene().root().CreateChild("canvas");
    canvas->AddComponent<Canvas>();
    Node* view = canvas->CreateChild("view");
    view->AddComponent<Image>();
    view->rectTransform()->sizeDelta = {800, 1000};
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    Node* content = view->CreateChild("content");
    auto* contentRect = content->AddComponent<RectTransform>();
    // Anchored along the view's top edge with the pivot at its own top, the content grows
    // downwards as rows are added. An anchoredPosition.y of 0 then means scrolled to the top, and
    // larger values move the content up.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, 0};
    auto* list = content->AddComponent<ListLayout>();
    // The rows are created with width 0, so without stretching they would have no area to tap.
    list->stretchChildren = true;
    int taps = 0;
    for (int i = 0; i < 10; ++i) {
        Node* row = Box(content, {0, 200});
        row->AddComponent<Button>()->AddListener([&] { ++taps; });
    }
    scroll->content = contentRect;
    // Runs the layout first: ten rows of 200 make 2000, and the view shows 1000, which leaves a
    // range of 1000.
    engine.Step(Engine::kFixedStep);
    EXPECT_FLOAT_EQ(scroll->scrollRange(), 1000);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    // A tap on the first row clicks it; a drag that starts on it scrolls instead.
    Vector2 row0{270, 480 - (500 - 100) / 2.0f};
    engine.input().PointerDown(row0);
    engine.input().PointerUp(row0);
    engine.Step(Engine::kFixedStep);
    EXPECT_EQ(taps, 1);
    engine.input().PointerDown(row0);
    engine.input().PointerMove({row0.x, row0.y - 100});  // 100 px up = 200 canvas units
    engine.input().PointerUp({row0.x, row0.y - 100});
    // The whole drag is handled in one step. The release is still over the button's row, so only
    // the drag keeps it from counting as a click.
    engine.Step(Engine::kFixedStep);
    EXPECT_EQ(taps, 1);
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition.y, 200);
    // Position 1 is the top and 0 the bottom, so 200 of 1000 scrolled gives 1 - 0.2 = 0.8.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.8f);

    // Puts the pointer over the view, since the wheel acts on what lies under it.
    engine.input().PointerMove({270, 480});
    engine.input().Wheel(-100);  // far past the bottom: clamped
    engine.Step(Engine::kFixedStep);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition.y, 0);

    scroll->SetEnabled(false);  // scrolling off
    engine.input().Wheel(-1);
    engine.Step(Engine::kFixedStep);
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition.y, 0);

    // Rows scrolled out of the viewport cannot be tapped through the mask.
    scroll->SetVerticalNormalizedPosition(0);
    taps = 0;
    Vector2 belowView{270, 480 + 260};
    engine.input().PointerDown(belowView);
    engine.input().PointerUp(belowView);
    engine.Step(Engine::kFixedStep);
    EXPECT_EQ(taps, 0);
}

}  // namespace
}  // namespace lexiloop
