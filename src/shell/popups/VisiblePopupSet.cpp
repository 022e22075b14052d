/*
 * Keeps popups in slots: a removal leaves a null hole whose index goes to freeSlots_, and a later
 * Add fills it, while count_ tracks the real entries. Readers skip the holes.
 */
#include "shell/popups/VisiblePopupSet.h"

#include <algorithm>

namespace lexiloop {

// Null and duplicates are refused, so one Remove is enough to take a popup out.
bool VisiblePopupSet::Add(Popup* popup) {
    if (!popup || Contains(popup)) return false;
    if (freeSlots_.empty()) {
        slots_.push_back(popup);
    } else {
        slots_[freeSlots_.back()] = popup;
        freeSlots_.pop_back();
    }
    ++count_;
    return true;
}

bool VisiblePopupSet::Remove(Popup* popup) {
    if (!popup) return false;
    auto it = std::find(slots_.begin(), slots_.end(), popup);
    if (it == slots_.end()) return false;
    // Once empty, slots and free indices are dropped together, so no index outlives its slot.
    if (--count_ == 0) {
        slots_.clear();
        freeSlots_.clear();
        return true;
    }
    *it = nullptr;
    freeSlots_.push_back(static_cast<std::size_t>(it - slots_.begin()));
    return true;
}

bool VisiblePopupSet::Contains(const Popup* popup) const {
    return popup && std::find(slots_.begin(), slots_.end(), popup) != slots_.end();
}

std::vector<Popup*> VisiblePopupSet::ToList() const {
    std::vector<Popup*> list;
    list.reserve(count_);
    for (Popup* p : slots_)
        if (p) list.push_back(p);
    return list;
}

Popup* VisiblePopupSet::Last() const {
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
        if (*it) return *it;
    return nullptr;
}

}  // namespace lexiloop
