#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Sequence.h"

namespace lexiloop {

class CanvasGroup;
class Text;
struct LevelSetData;

// A caption over the background between levels: the new level set's name and level range as
// its picture slides in after a set's claim, and the moment the last level of the game is done.
// Catches no pointer; each showing fades in, holds and fades out by itself.
class LevelSetCaption : public Behaviour {
public:
    static constexpr float SET_FADE_IN_AT = 0.75f;  // as the new picture comes into view
    static constexpr float SET_FADE_OUT_AT = 2.4f;  // the next level is on screen by then
    static constexpr float FINALE_SECONDS = 4.0f;   // the last level's moment before the home screen
    static constexpr float FADE_SECONDS = 0.4f;

    static LevelSetCaption* Create(Node& canvasNode);

    // "LEVELS 101-120" (an en dash between the numbers).
    static std::string RangeText(const LevelSetData& set);
    void ShowLevelSet(const LevelSetData& set);
    // Shows the end of the game's last level, then calls `done`.
    void ShowFinale(int lastLevel, std::function<void()> done);
    bool IsShown() const;

    Text* titleText = nullptr;
    Text* subtitleText = nullptr;

protected:
    void OnDestroy() override;

private:
    void Play(float fadeInAt, float fadeOutAt, std::function<void()> done);
    CanvasGroup* group_ = nullptr;
    SequencePtr sequence_;
};

}  // namespace lexiloop
