#include "core/data/SavedGameMerge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/DataModelDocument.h"
#include "platform/Log.h"

namespace lexiloop {
namespace {

// A saved game at `level` with `coins`, holding the purchases named (each paid 100 coins).
DataModel Game(int level, int coins, const std::vector<std::string>& purchases = {}) {
    DataModel m;
    m.LoadDefaults();
    m.SetInventoryValue(InventoryType::Level, level);
    m.SetInventoryValue(InventoryType::Coin, coins);
    for (const std::string& id : purchases) {
        m.paidTransactions.push_back(PaidTransaction{id, {InventoryData(InventoryType::Coin, 100)}});
        m.totalPayment += 1;
    }
    return m;
}

std::vector<std::string> Ids(const DataModel& m) {
    std::vector<std::string> ids;
    for (const auto& p : m.paidTransactions) ids.push_back(p.transactionId);
    return ids;
}

TEST(SavedGameMerge, TheGameFurtherAlongWinsAndGetsThePurchasesItLacks) {
    const struct {
        const char* what;
        DataModel first, second;
        int level, coins;
        std::vector<std::string> paid;
    } cases[] = {
        {"the second is further", Game(7, 300), Game(8, 50), 8, 50, {}},
        {"the first is further", Game(9, 300), Game(8, 50), 9, 300, {}},
        {"a tie keeps the first", Game(8, 300), Game(8, 50), 8, 300, {}},
        {"the loser's purchase is paid to the winner", Game(7, 400, {"t1"}), Game(8, 50), 8, 150, {"t1"}},
        {"a purchase both hold is paid once", Game(7, 400, {"t1"}), Game(8, 150, {"t1"}), 8, 150, {"t1"}},
        {"only what came after the shared history", Game(7, 0, {"t1", "t2"}), Game(8, 100, {"t1", "t3"}), 8, 200,
         {"t1", "t3", "t2"}},
        // The winner's list has dropped t0 off its start: t0 is older than t1, so it was paid.
        {"nothing older than a shared purchase", Game(7, 0, {"t0", "t1"}), Game(8, 100, {"t1"}), 8, 100, {"t1"}},
    };
    Log::SetStderrEnabled(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto merged = SavedGameMerge::Merge(c.first, c.second);
        EXPECT_EQ(merged->GetInventoryValue(InventoryType::Level), c.level);
        EXPECT_EQ(merged->GetInventoryValue(InventoryType::Coin), c.coins);
        EXPECT_EQ(Ids(*merged), c.paid);
        EXPECT_EQ(merged->totalPayment, static_cast<int>(c.paid.size()));
    }
    Log::SetStderrEnabled(true);
}

TEST(SavedGameMerge, DocumentsCarryWhatEachPurchasePaidAndAnUnreadableOneLoses) {
    Log::SetStderrEnabled(false);
    const std::string behind = DataModelDocument::Write(Game(7, 400, {"t1"}));
    const std::string ahead = DataModelDocument::Write(Game(8, 50));
    auto merged = DataModelDocument::Read(SavedGameMerge::MergeDocuments(ahead, behind));
    EXPECT_EQ(merged->GetInventoryValue(InventoryType::Level), 8);
    EXPECT_EQ(merged->GetInventoryValue(InventoryType::Coin), 150) << "t1's payout came through the document";
    EXPECT_EQ(SavedGameMerge::MergeDocuments("{\"inventory\": [", ahead), ahead);
    EXPECT_EQ(SavedGameMerge::MergeDocuments(ahead, "not a saved game"), ahead);
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace lexiloop
