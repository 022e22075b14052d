#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Tween.h"

namespace lexiloop {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

// A timeline of tweens and callbacks: Insert places a piece at a time, Append after everything so
// far, Join alongside the last appended piece. Nested pieces are driven by the sequence; at equal
// times they run in the order they were added. If a nested tween's node dies, the whole sequence
// dies without calling anything further.
class Sequence : public Tween {
public:
    SequencePtr Insert(float atTime, TweenPtr tween);
    SequencePtr Append(TweenPtr tween);
    SequencePtr Join(TweenPtr tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr InsertCallback(float atTime, std::function<void()> callback);
    SequencePtr AppendCallback(std::function<void()> callback);

    SequencePtr SetLoops(int loops, LoopType type = LoopType::Restart);
    SequencePtr SetUpdate(TimeMode mode);
    SequencePtr SetLink(Node* node);
    SequencePtr OnComplete(std::function<void()> callback);

private:
    friend class TweenRunner;
    Sequence() : Tween(0) { ease_ = Ease::Linear; }
    struct Entry {
        double at = 0;
        TweenPtr tween;                  // or
        std::function<void()> callback;
        size_t order = 0;
        double end() const { return tween ? at + tween->TotalDuration() : at; }
    };
    void Add(Entry entry);
    void RenderSpan(double from, double to, bool includeStart) override;
    void Rewind() override;
    bool LinksAlive() const override;
    void KillNested() override;
    bool Stop();

    std::vector<Entry> entries_;  // sorted by time, then by the order added
    double lastAppendAt_ = 0;
    size_t nextOrder_ = 0;
};

}  // namespace lexiloop
