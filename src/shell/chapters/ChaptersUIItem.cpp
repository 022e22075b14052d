/*
 * Fills one pooled row of the chapter list with a heading and a grid of level-set cards. Build
 * makes the bare row once per node, and Init then sizes it, takes cards from the pool and places
 * them. HeightFor is the single source of row height: the list uses it to position rows and Init
 * to size them, so its sum must match the grid spacing in Init. Clear gives the cards back and has
 * to run before the row itself returns to the pool.
 */
#include "shell/chapters/ChaptersUIItem.h"

#include <string>

#include "core/data/DataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTemplate.h"
#include "platform/engine/ObjectPool.h"
#include "platform/render/Color.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/chapters/ChaptersUILevelSetItem.h"

namespace lexiloop {

namespace {

const Color GREY{0.5f, 0.5f, 0.5f, 1};
const Color SHADOW = Color::FromBytes(0x1A, 0x12, 0x28, 0x99);
constexpr float TITLE_HEIGHT = 130;
constexpr float GAP = 24;

Text* Title(Node& root, const char* name, float fontSize, TextAlign align, float y) {
    Node* node = root.CreateChild(name);
    auto* text = node->AddComponent<Text>();
    RectTransform* rect = node->rectTransform();
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, y};
    // 40 narrower than the row leaves 20 on each side, and the height of 1.4 times the font size
    // gives 84 for size 60.
    rect->sizeDelta = {-40, fontSize * 1.4f};
    text->fontSize = fontSize;
    text->fontStyle = FontStyle::Bold;
    text->alignment = align;
    text->color = Color::White();
    text->shadowColor = SHADOW;
    text->shadowOffset = {0, -4};
    return text;
}

void Build(Node& root) {
    RectTransform* rect = root.AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->pivot = {0.5f, 1};
    // A starting height only; Init sets the one for the real number of level sets.
    rect->sizeDelta = {ChaptersUIItem::WIDTH, ChaptersUIItem::HeightFor(8)};
    auto* item = root.AddComponent<ChaptersUIItem>();
    item->title = Title(root, "Title", 60, TextAlign::Left, -20);
    item->nameText = Title(root, "Name", 44, TextAlign::Right, -30);
    item->levelSetItemRoot = root.CreateChild("LevelSets");
    RectTransform* sets = item->levelSetItemRoot->AddComponent<RectTransform>();
    sets->Stretch({0, 0}, {0, TITLE_HEIGHT});
}

}  // namespace

float ChaptersUIItem::HeightFor(std::size_t levelSets) {
    // Rounds up to whole rows: 8 sets give (8 + 3) / 4 = 2, and 9 give 3. Two rows make 130 + 2 *
    // (330 + 24) + 2 * 24 = 886.
    const std::size_t rows = (levelSets + COLUMNS - 1) / COLUMNS;
    return TITLE_HEIGHT + static_cast<float>(rows) * (ChaptersUILevelSetItem::CARD_HEIGHT + GAP) + 2 * GAP;
}

const NodeTemplate& ChaptersUIItem::Template() {
    static const NodeTemplate tmpl{"ChaptersUIItem", Build};
    return tmpl;
}

void ChaptersUIItem::Init(const ChapterData& chapter, ChapterThumbnailAtlas* bgThumbnailAtlas) {
    // Returns the cards of an earlier chapter first, so Init can be called again on a row in use.
    Clear();
    node().rectTransform()->sizeDelta = {WIDTH, HeightFor(chapter.levelSets.size())};
    const int L = DataManager::Instance->GetInventoryValue(InventoryType::Level);
    ObjectPool& pool = engine().pool();
    bool reached = false;
    int index = 0;
    for (const LevelSetData& levelSet : chapter.levelSets) {
        Node* node = pool.Get(ChaptersUILevelSetItem::Template(), {}, levelSetItemRoot);
        node->SetLocalScale({1, 1, 1});
        auto* card = node->GetComponent<ChaptersUILevelSetItem>();
        card->Init(levelSet, bgThumbnailAtlas);
        const int column = index % COLUMNS, row = index / COLUMNS;
        const float step = ChaptersUILevelSetItem::CARD_WIDTH + GAP;
        // Centres the columns on the row: with a step of 232 + 24 = 256 they sit at -384, -128,
        // 128 and 384, which fills the 1000 width exactly. Cards are placed by their centres, so y
        // is -165 in the first row and -519 in the second.
        node->rectTransform()->anchoredPosition = {(static_cast<float>(column) - (COLUMNS - 1) / 2.0f) * step,
                                                   -static_cast<float>(row) * (ChaptersUILevelSetItem::CARD_HEIGHT + GAP) -
                                                       ChaptersUILevelSetItem::CARD_HEIGHT / 2};
        levelSetItems.push_back(card);
        // One set whose first level the player has reached is enough to show the chapter's heading
        // in white; otherwise it is grey.
        reached = reached || levelSet.startLevelNo <= L;
        ++index;
    }
    title->text = "Levels " + std::to_string(chapter.startLevelNo) + "-" + std::to_string(chapter.endLevelNo);
    title->color = reached ? Color::White() : GREY;
    nameText->text = chapter.chapterName;
    nameText->color = title->color;
}

void ChaptersUIItem::Clear() {
    ObjectPool& pool = engine().pool();
    for (ChaptersUILevelSetItem* card : levelSetItems) pool.Return(&card->node());
    levelSetItems.clear();
}

}  // namespace lexiloop
