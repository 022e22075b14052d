#pragma once

#include <cstddef>
#include <vector>

namespace lexiloop {

class Popup;

// The popups that are showing or shown, in the order a hash set with a free list enumerates
// them: by showing order, except that an added popup takes the slot most recently freed and so
// stands where that popup stood. Once the set empties its free slots are forgotten, so a fresh
// stack starts in showing order again. Does not own the popups.
class VisiblePopupSet {
public:
    bool Add(Popup* popup);     // false when already there
    bool Remove(Popup* popup);  // false when not there
    bool Contains(const Popup* popup) const;
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    // In enumeration order.
    std::vector<Popup*> ToList() const;
    Popup* Last() const;

private:
    std::vector<Popup*> slots_;  // null marks a free slot
    std::vector<std::size_t> freeSlots_;  // most recently freed last
    std::size_t count_ = 0;
};

}  // namespace lexiloop
