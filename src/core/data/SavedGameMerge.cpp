#include "core/data/SavedGameMerge.h"

#include <algorithm>
#include <exception>

#include "core/data/DataModelDocument.h"
#include "platform/Log.h"

namespace lexiloop {

namespace {

int LevelOf(const DataModel& model) {
    for (const InventoryData& item : model.inventory)
        if (item.type == InventoryType::Level) return item.amount;
    return DataModel::GetDefault(InventoryType::Level);
}

}  // namespace

std::shared_ptr<DataModel> SavedGameMerge::Merge(const DataModel& first, const DataModel& second) {
    const bool secondWins = LevelOf(second) > LevelOf(first);
    const DataModel& winner = secondWins ? second : first;
    const DataModel& other = secondWins ? first : second;
    auto merged = winner.Clone();
    // The list runs oldest first and both copies share their history up to some point: only
    // what the other copy paid after the last purchase the winner also holds is missing, so a
    // purchase the winner's list has already dropped off its start is not paid twice.
    const auto& theirs = other.paidTransactions;
    auto missingFrom = theirs.begin();
    for (auto it = theirs.begin(); it != theirs.end(); ++it)
        if (winner.HasPaid(it->transactionId)) missingFrom = it + 1;
    for (auto it = missingFrom; it != theirs.end(); ++it) {
        if (merged->HasPaid(it->transactionId)) continue;
        for (const InventoryData& payout : it->payouts) merged->IncreaseInventoryValue(payout);
        merged->totalPayment += 1;
        merged->paidTransactions.push_back(*it);
        Log::Info("[SavedGameMerge] Carrying over the purchase " + it->transactionId);
    }
    auto& paid = merged->paidTransactions;
    if (paid.size() > DataModel::MAX_PAID_TRANSACTIONS)
        paid.erase(paid.begin(), paid.end() - static_cast<std::ptrdiff_t>(DataModel::MAX_PAID_TRANSACTIONS));
    return merged;
}

std::string SavedGameMerge::MergeDocuments(const std::string& first, const std::string& second) {
    std::shared_ptr<DataModel> a, b;
    try {
        a = DataModelDocument::Read(first);
    } catch (const std::exception& e) {
        Log::Warning(std::string("[SavedGameMerge] This computer's saved game is unreadable: ") + e.what());
    }
    try {
        b = DataModelDocument::Read(second);
    } catch (const std::exception& e) {
        Log::Warning(std::string("[SavedGameMerge] The other saved game is unreadable: ") + e.what());
    }
    if (!a) return b ? second : first;
    if (!b) return first;
    return DataModelDocument::Write(*Merge(*a, *b));
}

}  // namespace lexiloop
