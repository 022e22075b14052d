// The shop and the special offer as a new player reads them: amounts with separators, bonuses as
// percentages, each line on one line, and no picture or item touching a button or a title.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/popups/PopupManager.h"
#include "shop/OfferItem.h"
#include "shop/OfferPopup.h"
#include "shop/ShopItem.h"
#include "shop/ShopSubItem.h"
#include "shop/ShopUI.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

// A rectangle in scene units.
struct Box {
    float minX, minY, maxX, maxY;
    bool Overlaps(const Box& o) const { return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.minX << ", " << b.minY << ")-(" << b.maxX << ", " << b.maxY << ")";
}

Box RectBox(const Node& node) {
    const RectTransform::Rect r = node.rectTransform()->rect();
    const Affine2 m = node.LocalToWorld();
    Box box{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x + r.width, r.y + r.height},
                           Vector2{r.x, r.y + r.height}}) {
        const Vector2 p = m.Apply(corner);
        box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x), std::max(box.maxY, p.y)};
    }
    return box;
}

Game& GameOf(DrivenGame& g) { return g.driver->session().game(); }

// Laid out as drawn: one line, no wider than its rectangle.
void ExpectOneLine(DrivenGame& g, const Text& text) {
    const auto lines = text.LayoutLines(GameOf(g).engine->textMetrics());
    EXPECT_EQ(lines.size(), 1u) << '"' << text.text << "\" breaks";
    for (const auto& line : lines) EXPECT_LE(line.width, text.rect().rect().width + 0.5f) << '"' << text.text << "\" spills";
}

const std::vector<std::pair<int, int>> WINDOWS{{540, 960}, {1080, 1920}};

TEST(ShopLooks, AmountsReadWithSeparatorsAndBonusesAsPercentages) {
    DrivenGame g(WINDOWS[0], 0, std::nullopt, false, {}, /*draw*/ false);
    g.Ok({{"cmd", "start"}});
    g.SetLevel(5);
    ASSERT_TRUE(g.Tap("CoinHud")) << g.lastError;
    g.Advance(1);
    const ShopUI& shop = *PopupManager::Instance->shopUI;
    const std::regex amount("x[1-9][0-9]{0,2}(,[0-9]{3})*");
    std::vector<std::string> amounts, bonuses;
    for (ShopItem* item : shop.shopItems) {
        for (Text* text : {item->amountText, item->amountWithBonusText, item->bonusText})
            if (text->node().activeInHierarchy()) ExpectOneLine(g, *text);
        const Text& shown = item->bonusText->node().activeInHierarchy() ? *item->amountWithBonusText : *item->amountText;
        amounts.push_back(shown.text);
        if (item->bonusText->node().activeInHierarchy()) bonuses.push_back(item->bonusText->text);
    }
    for (OfferItem* bundle : shop.offerItems) {
        amounts.push_back(bundle->coinAmountText->text);
        for (ShopSubItem* sub : bundle->subItems) amounts.push_back(sub->amountText->text);
    }
    for (const std::string& a : amounts) EXPECT_TRUE(std::regex_match(a, amount)) << a;
    EXPECT_NE(std::find(amounts.begin(), amounts.end(), "x10,000"), amounts.end());
    ASSERT_FALSE(bonuses.empty());
    for (const std::string& b : bonuses) EXPECT_TRUE(std::regex_match(b, std::regex("[1-9][0-9]*% bonus"))) << b;
}

TEST(ShopLooks, ABundlesItemsKeepClearOfItsChestAndItsPriceButton) {
    for (const auto& window : WINDOWS) {
        SCOPED_TRACE(std::to_string(window.first) + "x" + std::to_string(window.second));
        DrivenGame g(window, 0, std::nullopt, false, {}, /*draw*/ false);
        g.Ok({{"cmd", "start"}});
        g.SetLevel(5);
        ASSERT_TRUE(g.Tap("CoinHud")) << g.lastError;
        g.Advance(1);
        for (OfferItem* bundle : PopupManager::Instance->shopUI->offerItems) {
            SCOPED_TRACE(bundle->title);
            ASSERT_FALSE(bundle->subItems.empty());
            const Box price = RectBox(*bundle->priceText->node().parent());
            const Box chest = RectBox(*bundle->node().Find("Picture"));
            for (ShopSubItem* sub : bundle->subItems) {
                for (const Node* part : {&sub->iconImage->node(), &sub->amountText->node()}) {
                    const Box box = RectBox(*part);
                    EXPECT_FALSE(box.Overlaps(price)) << part->name() << " " << box << " touches the price button " << price;
                    EXPECT_FALSE(box.Overlaps(chest)) << part->name() << " " << box << " touches the chest " << chest;
                }
            }
        }
    }
}

TEST(OfferLooks, TheTitleAndTheCountdownKeepToOneLineAboveTheChest) {
    for (const auto& window : WINDOWS) {
        SCOPED_TRACE(std::to_string(window.first) + "x" + std::to_string(window.second));
        DrivenGame g(window, 0, std::nullopt, false, {}, /*draw*/ false);
        g.Ok({{"cmd", "start"}});
        // The offer of level 90 comes as that level starts.
        g.SetLevel(90);
        for (int i = 0; i < 3 && !g.Popups().empty(); ++i) {
            g.Ok({{"cmd", "back"}});
            g.Advance(1);
        }
        ASSERT_TRUE(g.Tap("PlayButton")) << g.lastError;
        g.Advance(2);
        ASSERT_EQ(g.Popups(), Json::array({"SpecialOfferPopup"}));
        const SpecialOfferPopup& offer = *PopupManager::Instance->specialOfferPopup;
        ASSERT_FALSE(offer.titleText->text.empty());
        ASSERT_NE(offer.timeText->text.find("secs"), std::string::npos) << offer.timeText->text;
        ExpectOneLine(g, *offer.titleText);
        ExpectOneLine(g, *offer.timeText);
        const Box title = RectBox(offer.titleText->node());
        const Box chest = RectBox(*offer.node().Find("Panel/Picture"));
        EXPECT_FALSE(title.Overlaps(chest)) << "title " << title << ", chest " << chest;
    }
}

}  // namespace
}  // namespace lexiloop
