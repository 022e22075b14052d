#pragma once

#include <vector>

#include "core/data/InventoryType.h"
#include "core/data/QuestType.h"
#include "shell/background/Picture.h"

namespace lexiloop {

class AssetLoader;
class IRenderer;

// The shared table of pictures for inventory types, quests and gift boxes, drawn from the icon
// assets once at start. Borrows the assets and the renderer only while it loads.
class SpriteReferences {
public:
    static SpriteReferences* Instance;
    // Icons are drawn at this size in pixels; sprites scale them down.
    static constexpr int ICON_PIXELS = 128;

    SpriteReferences(const AssetLoader& assets, IRenderer* renderer);

    // The empty picture for types that have none.
    Picture GetSprite(InventoryType type) const;
    Picture GetShopItemSprite(InventoryType type) const;
    // A flying icon: the single coin rather than the stack; a random one of a collectible's pictures.
    Picture GetTweenSprite(InventoryType type) const;
    Picture GetQuestSprite(QuestType type) const;
    // Empty outside the list.
    Picture GetGiftboxSprite(int index) const;

    Picture coinStackSprite, coinSprite, hintSprite, dartSprite, multipleHintSprite, wisdomSprite;
    Picture shopHint, shopMulti, shopDart;
    // The shop's pack pictures (smallest first), its bundle chest and sale tag, the ad offer's picture.
    std::vector<Picture> coinPackSprites;
    Picture bundleSprite, saleTagSprite, adSprite;
    std::vector<Picture> giftBoxSprites, candySprites, flowerSprites, gemSprites;
    // The mark of something done (a claimed gift, a finished quest); never a quest's own icon.
    Picture checkSprite;
    Picture watchAdQuestSprite, findWordQuestSprite, findExtraWordQuestSprite, finishDailyQuestSprite,
        wisdomQuestSprite, levelQuestSprite, dartQuestSprite, hintQuestSprite, multipleHintQuestSprite,
        hintUseEventQuestSprite, levelFinishEventQuestSprite, wordFindEventQuestSprite, completeQuestSprite;
};

}  // namespace lexiloop
