#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/data/InventoryData.h"

namespace lexiloop {

using InventoryDataList = std::vector<InventoryData>;

// A numbered batch of inventory changes already applied to the stored model and waiting to be
// shown. Compared by identity only, so it is not copyable; a list commit shares the caller's list.
class InventoryCommit {
public:
    // Process-wide; ids run 0, 1, 2, ... within one run and are never stored.
    static std::int32_t IdGenerator;

    const std::int32_t id;

    explicit InventoryCommit(const InventoryData& data);
    explicit InventoryCommit(std::shared_ptr<InventoryDataList> list);
    InventoryCommit(const InventoryCommit&) = delete;
    InventoryCommit& operator=(const InventoryCommit&) = delete;

    const std::shared_ptr<InventoryDataList>& GetInventoryDataList() const { return inventoryDataList; }

    // "<id>\n" then "<TypeName> <amount>\n" per item.
    std::string ToString() const;

private:
    std::shared_ptr<InventoryDataList> inventoryDataList;
};

}  // namespace lexiloop
