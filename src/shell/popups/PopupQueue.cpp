/*
 * Stores requests as they come and picks the next popup by turn and ask number when it is time to
 * open one. Request only adds an entry; OpenNext, run each frame and at the end of a hide, does
 * the opening through PopupManager.
 */
#include "shell/popups/PopupQueue.h"

#include <algorithm>

#include "shell/popups/Popup.h"
#include "shell/popups/PopupManager.h"
#include "shell/rewards/TweenManager.h"

namespace lexiloop {

// A repeated request is ignored whole: the first one's turn and stillWanted stay.
void PopupQueue::Request(Popup& popup, Turn turn, std::function<bool()> stillWanted) {
    PopupManager* popups = PopupManager::Instance;
    if (IsWaiting(popup) || (popups && popups->IsPopupVisible(popup))) return;
    waiting_.push_back({Weak<Popup>(&popup), turn, std::move(stillWanted), asked_++});
}

bool PopupQueue::IsWaiting(const Popup& popup) const {
    return std::any_of(waiting_.begin(), waiting_.end(), [&](const Entry& e) { return e.popup.Get() == &popup; });
}

namespace {
// A weekly event with ask number 3 comes after a daily gift with 7; two events with 3 and 7 open
// in that order.
bool Before(const PopupQueue::Turn a, std::uint64_t askedA, const PopupQueue::Turn b, std::uint64_t askedB) {
    return a != b ? a < b : askedA < askedB;
}
}  // namespace

// Sorts pointers to the entries, so waiting_ itself keeps its order.
std::vector<Popup*> PopupQueue::Waiting() const {
    std::vector<const Entry*> order;
    for (const Entry& e : waiting_) order.push_back(&e);
    std::sort(order.begin(), order.end(),
              [](const Entry* a, const Entry* b) { return Before(a->turn, a->asked, b->turn, b->asked); });
    std::vector<Popup*> popups;
    for (const Entry* e : order)
        if (Popup* p = e->popup.Get()) popups.push_back(p);
    return popups;
}

void PopupQueue::OpenNext() {
    PopupManager* popups = PopupManager::Instance;
    if (!popups) return;
    // The reward of the popup that closed lands before the next one opens under it.
    if (TweenManager::Instance && TweenManager::Instance->FlyingCount() > 0) return;
    // A successful show puts a popup on screen and so ends the loop.
    while (!waiting_.empty() && !popups->IsAnyPopupOnScreen()) {
        auto next = std::min_element(waiting_.begin(), waiting_.end(), [](const Entry& a, const Entry& b) {
            return Before(a.turn, a.asked, b.turn, b.asked);
        });
        // Taken out before stillWanted or the show runs, since either may call Request or Clear
        // and change waiting_.
        Entry entry = std::move(*next);
        waiting_.erase(next);
        Popup* popup = entry.popup.Get();
        if (!popup || (entry.stillWanted && !entry.stillWanted())) continue;
        // One that refuses to open is dropped, and the next one gets its turn.
        popups->AnimateShowPopup(*popup, [] {});
    }
}

}  // namespace lexiloop
