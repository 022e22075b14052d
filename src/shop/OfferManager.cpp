#include "shop/OfferManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/data/DataManager.h"
#include "services/analytics/LogManager.h"
#include "services/utils/TimeUtil.h"
#include "services/utils/Utils.h"

namespace lexiloop {

SpecialOfferManager* SpecialOfferManager::Instance = nullptr;

SpecialOfferManager::SpecialOfferManager() {
    definitions = {
        {"special_pack1", 15, 259200},
        {"special_pack2", 90, 259200},
    };
}

// Null stands alike for data not ready, no offer data yet and a product never shown. The pointer
// leads into the offerDataItems vector, so it holds only until that vector grows.
SpecialOfferDataItem* SpecialOfferManager::FindRecord(const std::string& productId) {
    if (!DataManager::Instance || !DataManager::Instance->IsReady()) return nullptr;
    auto data = DataManager::Instance->GetSpecialOfferData();
    if (!data) return nullptr;
    for (SpecialOfferDataItem& item : data->offerDataItems)
        if (item.productId == productId) return &item;
    return nullptr;
}

const SpecialOfferDefinition* SpecialOfferManager::FindDefinition(const std::string& productId) const {
    for (const SpecialOfferDefinition& definition : definitions)
        if (definition.productId == productId) return &definition;
    return nullptr;
}

TimeSpan SpecialOfferManager::GetRemainingTime(const std::string& productId) {
    const SpecialOfferDataItem* record = FindRecord(productId);
    const SpecialOfferDefinition* definition = FindDefinition(productId);
    if (!record || !definition) return TimeSpan::Zero();
    const TimeSpan elapsed = TimeUtil::GetUtcNow() - Utils::UnixTimeStampToDateTime(record->beginTime);
    const double remaining = static_cast<double>(definition->duration) - elapsed.TotalSeconds();
    // Fractions of a second are dropped and an overdue offer gives 0, not a negative time. A
    // 259200 s offer begun 3600 s ago has 255600 s left; with 0.9 s left it gives 0 and counts as
    // over.
    const auto whole = static_cast<std::int64_t>(std::clamp(remaining, 0.0, 2147483647.0));
    return TimeSpan(whole * TimeSpan::TicksPerSecond);
}

bool SpecialOfferManager::IsOfferActive(const std::string& productId) {
    return GetRemainingTime(productId) > TimeSpan::Zero();
}

bool SpecialOfferManager::IsAnyOfferActive() { return !GetActiveOfferProductId().empty(); }

std::string SpecialOfferManager::GetActiveOfferProductId() {
    for (const SpecialOfferDefinition& definition : definitions)
        if (IsOfferActive(definition.productId)) return definition.productId;
    return {};
}

bool SpecialOfferManager::CanShowOffer(const std::string& productId) {
    const SpecialOfferDataItem* record = FindRecord(productId);
    // A shownAmount of 0, 1 or 2 passes and 3 does not; a single purchase bars the offer whatever
    // the count.
    return !record || (record->purchaseAmount == 0 && record->shownAmount < MaxShowings);
}

bool SpecialOfferManager::CheckOffers() {
    if (!DataManager::Instance || !DataManager::Instance->IsReady() || IsAnyOfferActive()) return false;
    const int level = DataManager::Instance->GetInventoryValue(InventoryType::Level);
    for (const SpecialOfferDefinition& definition : definitions) {
        if (level == definition.level && CanShowOffer(definition.productId)) {
            ShowOffer(definition);
            return true;
        }
    }
    return false;
}

void SpecialOfferManager::ShowOffer(const SpecialOfferDefinition& definition) {
    DataManager& data = *DataManager::Instance;
    auto offers = data.GetSpecialOfferData();
    if (!offers) {
        offers = std::make_shared<SpecialOfferData>();
        data.UpdateSpecialOfferData(offers);
    }
    SpecialOfferDataItem* record = FindRecord(definition.productId);
    if (!record) {
        offers->offerDataItems.push_back(SpecialOfferDataItem{});
        record = &offers->offerDataItems.back();
    }
    record->beginTime = Utils::DateTimeToUnixTimeStamp(TimeUtil::GetUtcNow());
    if (record->shownAmount < std::numeric_limits<int>::max()) record->shownAmount += 1;
    record->productId = definition.productId;
    data.Save();
    if (showOfferPopup) showOfferPopup(definition.productId);
    if (LogManager::Instance)
        LogManager::Instance->Log("SpecialOfferShown", LogParameter("productId", definition.productId));
}

void SpecialOfferManager::OnPurchaseOffer(const std::string& productId) {
    SpecialOfferDataItem* record = FindRecord(productId);
    if (!record) return;
    record->beginTime = 0;
    if (record->purchaseAmount < std::numeric_limits<int>::max()) record->purchaseAmount += 1;
}

}  // namespace lexiloop
