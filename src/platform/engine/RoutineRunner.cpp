/*
 * Runs routines that sleep between steps. Start runs a body up to its first wait; Step then checks
 * each entry's wait and resumes those that are ready. Stop and StopAll only mark entries, and the
 * end of Step removes marked and finished ones, so a routine can stop itself without freeing the
 * frame it is running in.
 */
#include "platform/engine/RoutineRunner.h"

#include <algorithm>

#include "platform/engine/Dispatch.h"

namespace lexiloop {

bool RoutineRunner::OwnerLive(const Entry& e) const {
    Node* n = e.owner.Get();
    return n && n->activeInHierarchy();
}

void RoutineRunner::Resume(Entry& e) {
    // Each wait counts from zero, and overshoot is dropped: a 0.1 s wait under 0.06 s steps ends
    // at 0.12, and the extra 0.02 does not shorten the next one.
    e.waited = 0;
    e.routine.Resume();
    if (auto error = e.routine.done() ? e.routine.promise().error : nullptr) {
        e.routine.promise().error = nullptr;
        ReportEscapedException("routine", error);
    }
}

RoutineRunner::~RoutineRunner() {
    // Ending a routine destroys its frame and captures, whose destructors may call back in.
    closing_ = true;
    while (!entries_.empty()) {
        // Moved out first, so a destructor that calls Stop or StopAll walks an empty list, not the
        // one being destroyed.
        auto ending = std::move(entries_);
        entries_.clear();
    }
}

RoutineRunner::Id RoutineRunner::Start(Node* owner, std::function<Routine()> body) {
    if (closing_ || !owner || !body || owner->isDestroyed() || !owner->activeInHierarchy()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = NodeBinding(owner);
    // A coroutine lambda reads its captures through the function object, so that object is kept in
    // the entry for as long as the routine may resume.
    entry->body = std::make_unique<std::function<Routine()>>(std::move(body));
    try {
        entry->routine = (*entry->body)();
    } catch (...) {
        // Only a failure to create the routine lands here; what the body throws goes to the
        // promise and is reported by Resume.
        ReportEscapedException("routine start", std::current_exception());
        return 0;
    }
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    Id id = raw->id;
    // The vector may grow while the routine runs (it can start others); raw stays valid.
    Resume(*raw);
    return id;
}

void RoutineRunner::Stop(Id id) {
    for (auto& e : entries_)
        if (e->id == id) e->stopped = true;
}

void RoutineRunner::StopAll(const Node* owner) {
    for (auto& e : entries_)
        if (e->owner.Get() == owner) e->stopped = true;
}

bool RoutineRunner::IsRunning(Id id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->stopped && !e->routine.done() && OwnerLive(*e);
    return false;
}

void RoutineRunner::Step(double gameDelta, double realDelta) {
    size_t count = entries_.size();  // routines started during this step wait for the next one
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.routine.done()) continue;
        // An inactive owner ends the routine for good at this point; activating the node again
        // later does not bring it back.
        if (!OwnerLive(e)) {
            e.stopped = true;
            continue;
        }
        Wait& w = e.routine.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case Wait::Kind::NextFrame: ready = true; break;
            case Wait::Kind::GameSeconds:
                e.waited += gameDelta;
                // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly under 1 and
                // still end a one-second wait.
                ready = e.waited >= w.seconds - 1e-6;
                break;
            case Wait::Kind::RealSeconds:
                e.waited += realDelta;
                ready = e.waited >= w.seconds - 1e-6;
                break;
            case Wait::Kind::Until: {
                bool met = false;
                // An empty condition counts as not met, so such a routine sleeps until it is
                // stopped or its owner is no longer live.
                SafeCall("routine condition", [&] { met = w.condition && w.condition(); });
                ready = met;
                break;
            }
        }
        if (ready) Resume(e);
    }
    // Frames and captures die only after the list is settled: their destructors may start or
    // stop routines.
    std::vector<std::unique_ptr<Entry>> ended;
    auto over = [](const std::unique_ptr<Entry>& e) { return e->stopped || e->routine.done(); };
    // Stable, so the remaining routines keep resuming in the order they were started.
    auto keep = std::stable_partition(entries_.begin(), entries_.end(), [&](auto& e) { return !over(e); });
    ended.assign(std::make_move_iterator(keep), std::make_move_iterator(entries_.end()));
    entries_.erase(keep, entries_.end());
}

size_t RoutineRunner::runningCount() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [this](auto& e) { return !e->stopped && !e->routine.done() && OwnerLive(*e); });
}

}  // namespace lexiloop
