#include "play/boosters/OtherWordUIItem.h"

#include "core/level/WordText.h"
#include "features/words/DefinitionCard.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/PlayWidgets.h"
#include "shell/rewards/SpriteReferences.h"

namespace lexiloop {

namespace {
constexpr float COIN_SIZE = 58.0f;
const Color ROW = Color::FromBytes(0xEF, 0xE7, 0xF7);

void Build(Node& instance) {
    auto* rect = instance.AddComponent<RectTransform>();
    rect->sizeDelta = {OtherWordUIItem::WIDTH, OtherWordUIItem::HEIGHT};
    PlayWidgets::Plate(&instance, ROW, OtherWordUIItem::HEIGHT / 2);
    auto* item = instance.AddComponent<OtherWordUIItem>();
    item->button = instance.AddComponent<Button>();
    item->text = PlayWidgets::Label(&instance, "", 50, PlayWidgets::INK);
    item->text->wrap = false;
    Node* coin = PlayWidgets::Block(&instance, "coin", {0, 0}, {COIN_SIZE, COIN_SIZE});
    coin->rectTransform()->anchorMin = coin->rectTransform()->anchorMax = {1.0f, 0.5f};
    coin->rectTransform()->anchoredPosition = {-COIN_SIZE / 2 - 22, 0};
    item->coinIcon = coin->AddComponent<Image>();
    item->coinIcon->preserveAspect = true;
    item->coinIcon->raycastTarget = false;
    if (SpriteReferences::Instance)
        item->coinIcon->texture = SpriteReferences::Instance->GetSprite(InventoryType::Coin).texture;
}
}  // namespace

const NodeTemplate& OtherWordUIItem::Template() {
    static const NodeTemplate otherWordItem{"OtherWordUIItem", Build};
    return otherWordItem;
}

void OtherWordUIItem::Init(const std::string& word, GameMode gameMode) {
    this->word = word;
    button->RemoveAllListeners();
    button->AddListener([word] { DefinitionCard::Open(word); });
    // Letters read as on the board and the wheel.
    std::u16string units = WordText::ToUtf16(word);
    for (auto& unit : units) unit = WordText::ToUpper(unit);
    text->text = WordText::ToUtf8(units);
    // Extra words pay a coin each only in progress levels.
    const bool pays = gameMode == GameMode::Progress;
    coinIcon->node().SetActive(pays);
    // Centred in what the coin leaves free.
    text->rect().Stretch({10, 0}, {pays ? COIN_SIZE + 40 : 10, 0});
}

}  // namespace lexiloop
