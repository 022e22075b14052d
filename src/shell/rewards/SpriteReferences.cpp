#include "shell/rewards/SpriteReferences.h"

#include "platform/Log.h"
#include "services/utils/Utils.h"
#include "shell/background/PictureLoader.h"

namespace lexiloop {

// The constructor does not set this, so users check it for null first.
SpriteReferences* SpriteReferences::Instance = nullptr;

namespace {

Picture Pick(const std::vector<Picture>& pictures) {
    // An empty list has no index to draw, so it is ruled out before the random pick.
    if (pictures.empty()) return {};
    return pictures[static_cast<size_t>(Utils::rng().Next(static_cast<std::int32_t>(pictures.size())))];
}

}  // namespace

SpriteReferences::SpriteReferences(const AssetLoader& assets, IRenderer* renderer) {
    const PictureLoader loader(assets, renderer);
    std::string missing;
    auto icon = [&](const char* name) {
        auto picture = loader.LoadSvg(std::string("Icons/") + name, ICON_PIXELS);
        if (!picture) missing += std::string(" ") + name;
        return picture.value_or(Picture{});
    };
    // One coin picture serves the single flying coin and the reward rows' stack.
    coinSprite = icon("Coin");
    coinStackSprite = coinSprite;
    hintSprite = icon("Hint");
    dartSprite = icon("Dart");
    multipleHintSprite = icon("MultipleHint");
    wisdomSprite = icon("Wisdom");
    shopHint = hintSprite;
    shopMulti = multipleHintSprite;
    shopDart = dartSprite;
    for (const char* pack : {"CoinPack1", "CoinPack2", "CoinPack3", "CoinPack4"}) coinPackSprites.push_back(icon(pack));
    bundleSprite = icon("Bundle");
    saleTagSprite = icon("SaleTag");
    adSprite = icon("WatchAd");
    for (int i = 0;; ++i) {
        auto box = loader.LoadSvg("Icons/GiftBox" + std::to_string(i), ICON_PIXELS);
        if (!box) break;
        giftBoxSprites.push_back(*box);
    }
    candySprites = {icon("Candy")};
    flowerSprites = {icon("Flower")};
    gemSprites = {icon("Gem")};

    const Picture star = icon("Star");
    watchAdQuestSprite = icon("Play");
    findWordQuestSprite = star;
    findExtraWordQuestSprite = star;
    checkSprite = icon("Check");
    // A quest's icon says what it asks for; a check mark would read as done at 0/3.
    finishDailyQuestSprite = icon("Calendar");
    wisdomQuestSprite = wisdomSprite;
    levelQuestSprite = star;
    dartQuestSprite = dartSprite;
    hintQuestSprite = hintSprite;
    multipleHintQuestSprite = multipleHintSprite;
    hintUseEventQuestSprite = gemSprites.front();
    levelFinishEventQuestSprite = flowerSprites.front();
    wordFindEventQuestSprite = candySprites.front();
    completeQuestSprite = icon("Medal");
    if (!missing.empty()) Log::Warning("[SpriteReferences] Missing icons, shown as nothing:" + missing);
}

Picture SpriteReferences::GetSprite(InventoryType type) const {
    switch (type) {
        case InventoryType::Coin: return coinStackSprite;
        case InventoryType::Wisdom: return wisdomSprite;
        case InventoryType::Hint: return hintSprite;
        case InventoryType::MultipleHint: return multipleHintSprite;
        case InventoryType::Dart: return dartSprite;
        default: return {};
    }
}

Picture SpriteReferences::GetShopItemSprite(InventoryType type) const {
    switch (type) {
        case InventoryType::Hint: return shopHint;
        case InventoryType::MultipleHint: return shopMulti;
        case InventoryType::Dart: return shopDart;
        default: return {};
    }
}

Picture SpriteReferences::GetTweenSprite(InventoryType type) const {
    switch (type) {
        case InventoryType::Coin: return coinSprite;
        case InventoryType::Candy: return Pick(candySprites);
        case InventoryType::Flower: return Pick(flowerSprites);
        case InventoryType::Gem: return Pick(gemSprites);
        default: return GetSprite(type);
    }
}

Picture SpriteReferences::GetQuestSprite(QuestType type) const {
    switch (type) {
        case QuestType::WatchXAds: return watchAdQuestSprite;
        case QuestType::FindXWords: return findWordQuestSprite;
        case QuestType::FinishXDailyPuzzles: return finishDailyQuestSprite;
        case QuestType::ReachXLevel: return levelQuestSprite;
        case QuestType::FindXExtraWords: return findExtraWordQuestSprite;
        case QuestType::ReachXWisdom: return wisdomQuestSprite;
        case QuestType::UseXDarts: return dartQuestSprite;
        case QuestType::UseXHints: return hintQuestSprite;
        case QuestType::UseXMultipleHints: return multipleHintQuestSprite;
        case QuestType::FinishHintUseEventXTimes: return hintUseEventQuestSprite;
        case QuestType::FinishWordFindEventXTimes: return wordFindEventQuestSprite;
        case QuestType::FinishLevelFinishEventXTimes: return levelFinishEventQuestSprite;
        case QuestType::CompleteXQuests: return completeQuestSprite;
    }
    // Reached for a value that has no case above.
    return {};
}

Picture SpriteReferences::GetGiftboxSprite(int index) const {
    // The sign is tested before the cast, as -1 would turn into a huge size_t.
    if (index < 0 || index >= static_cast<int>(giftBoxSprites.size())) return {};
    return giftBoxSprites[static_cast<size_t>(index)];
}

}  // namespace lexiloop
