#include "play/results/ResultsWordList.h"

#include "core/level/LevelModel.h"
#include "core/level/WordText.h"
#include "features/words/DefinitionCard.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "play/PlayWidgets.h"

namespace lexiloop {

namespace {
// Board words on the light plate, extra words on a lilac one: both carry the ink at 9:1 or more.
const Color BOARD_CHIP = Color::FromBytes(0xFF, 0xFF, 0xFF, 0xF0);
const Color EXTRA_CHIP = Color::FromBytes(0xE6, 0xDA, 0xF4, 0xF0);

std::string Upper(const std::string& word) {
    std::u16string units = WordText::ToUtf16(word);
    for (auto& unit : units) unit = WordText::ToUpper(unit);
    return WordText::ToUtf8(units);
}
}  // namespace

ResultsWordList* ResultsWordList::Create(Node& parent, Vector2 position) {
    Node* view = PlayWidgets::Block(&parent, "words", position, SIZE);
    auto* list = view->AddComponent<ResultsWordList>();
    // The viewport catches the drags that scroll a long list.
    auto* catcher = view->AddComponent<Image>();
    catcher->color = Color::Clear();
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    list->content = view->CreateChild("Chips");
    auto* rect = list->content->AddComponent<RectTransform>();
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, 0};
    auto* grid = list->content->AddComponent<GridLayout>();
    grid->columns = COLUMNS;
    grid->cellSize = CHIP;
    grid->spacing = {16, 14};
    scroll->content = rect;
    return list;
}

void ResultsWordList::Clear() {
    for (const Chip& chip : chips) chip.button->node().Destroy();
    chips.clear();
}

void ResultsWordList::Fill(const LevelModel& model) {
    Clear();
    auto add = [this](const std::string& word, bool extra) {
        Node* node = content->CreateChild("Word");
        node->AddComponent<RectTransform>()->sizeDelta = CHIP;
        PlayWidgets::Plate(node, extra ? EXTRA_CHIP : BOARD_CHIP, CHIP.y / 2);
        Text* label = PlayWidgets::Label(node, Upper(word), 38, PlayWidgets::INK);
        label->wrap = false;
        auto* button = node->AddComponent<Button>();
        button->AddListener([word] { DefinitionCard::Open(word); });
        chips.push_back({word, button});
    };
    for (const auto& word : model.words)
        if (word->found) add(word->word, false);
    for (const auto& other : model.otherWords)
        if (other->found) add(other->word, true);
    content->rectTransform()->anchoredPosition = {0, 0};
}

Button* ResultsWordList::ChipOf(const std::string& word) const {
    for (const Chip& chip : chips)
        if (WordText::EqualsIgnoreCase(chip.word, word)) return chip.button;
    return nullptr;
}

}  // namespace lexiloop
