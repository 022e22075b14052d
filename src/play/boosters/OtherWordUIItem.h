#pragma once

#include <string>

#include "core/flow/GameMode.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/NodeTemplate.h"

namespace lexiloop {

class Button;
class Image;
class Text;

// One row of the extra-words list: the word and, where extra words pay, a coin; a tap opens the
// word's card. Pooled; the template builds its look.
class OtherWordUIItem : public Behaviour {
public:
    static constexpr float WIDTH = 370.0f;
    static constexpr float HEIGHT = 100.0f;

    static const NodeTemplate& Template();

    void Init(const std::string& word, GameMode gameMode);

    Text* text = nullptr;
    Image* coinIcon = nullptr;
    Button* button = nullptr;
    std::string word;  // as the level spells it
};

}  // namespace lexiloop
