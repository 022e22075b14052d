#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"

namespace lexiloop {

class Button;
class Image;

// One of the daily gift's three boxes: its picture and the button that picks it.
class DailyGiftUIItem : public Behaviour {
public:
    // Takes the one pick: the box stops answering before it calls back.
    void Init(std::function<void(DailyGiftUIItem&)> onClick);

    Image* giftboxImage = nullptr;
    Button* button = nullptr;

protected:
    void Awake() override;
};

}  // namespace lexiloop
