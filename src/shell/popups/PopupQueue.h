#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Weak.h"

namespace lexiloop {

class Popup;

// The popups the game opens by itself on the home screen (today's gift, a week's event) come one
// at a time: a request waits until no popup is on screen, one still hiding included, and no
// reward is still flying to its counter; then the most pressing waiting one opens. Requests are
// taken at the frame boundary, so those made in one go (a home screen being shown) open by their
// Turn, not by who asked first. Lives on a node of the popups' canvas and goes with it; holds
// only handles to the popups.
class PopupQueue : public Behaviour {
public:
    // Lower goes first: the day's gift greets the player before the week's event is shown.
    enum class Turn { DailyGift = 0, WeeklyEvent = 1 };

    // A popup already up or already waiting is asked for once. `stillWanted`, when given, is
    // asked again as its turn comes; false drops it (the player has left the home screen).
    void Request(Popup& popup, Turn turn, std::function<bool()> stillWanted = {});
    // Opens the next waiting popup if nothing is on screen; the end of every hide calls it.
    void OpenNext();
    // Forgets every waiting popup (a level starting hides all popups).
    void Clear() { waiting_.clear(); }
    bool IsWaiting(const Popup& popup) const;
    // The waiting popups in the order they will open.
    std::vector<Popup*> Waiting() const;

protected:
    void Update(float) override { OpenNext(); }

private:
    struct Entry {
        Weak<Popup> popup;
        Turn turn;
        std::function<bool()> stillWanted;
        std::uint64_t asked;  // ties in a turn keep the order of asking
    };
    std::vector<Entry> waiting_;
    std::uint64_t asked_ = 0;
};

}  // namespace lexiloop
