/*
 * Gives each batch the next id and a list that is never null at construction.
 */
#include "core/data/InventoryCommit.h"

namespace lexiloop {

std::int32_t InventoryCommit::IdGenerator = 0;

InventoryCommit::InventoryCommit(const InventoryData& data)
    : id(IdGenerator++), inventoryDataList(std::make_shared<InventoryDataList>(InventoryDataList{data})) {}

// A null list is replaced by an empty one, because ToString dereferences the pointer without
// checking it.
InventoryCommit::InventoryCommit(std::shared_ptr<InventoryDataList> list)
    : id(IdGenerator++), inventoryDataList(list ? std::move(list) : std::make_shared<InventoryDataList>()) {}

std::string InventoryCommit::ToString() const {
    std::string text = std::to_string(id) + "\n";
    for (const InventoryData& item : *inventoryDataList) {
        text += lexiloop::ToString(item.type) + " " + std::to_string(item.amount) + "\n";
    }
    return text;
}

}  // namespace lexiloop
