#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace lexiloop {

// The application going to the background and coming back: the window losing focus or being
// minimised pauses it, getting focus back or being restored resumes it. However many window
// events arrive, subscribers hear of each change once. Main thread only.
class ApplicationPause {
public:
    using Id = std::uint64_t;
    using Handler = std::function<void(bool paused)>;

    Id Subscribe(Handler handler) {
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    void Unsubscribe(Id id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }

    // Tells every subscriber, in subscription order, when the state changes; a repeat is ignored.
    void SetPaused(bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        const auto current = handlers_;  // a handler may unsubscribe
        for (const auto& [id, handler] : current)
            if (handler) handler(paused);
    }
    bool isPaused() const { return paused_; }

private:
    std::vector<std::pair<Id, Handler>> handlers_;
    Id nextId_ = 1;
    bool paused_ = false;
};

}  // namespace lexiloop
