#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/NodeTemplate.h"

namespace lexiloop {

class TextMesh;

// One letter of the share picture's letter row: a round token with the letter on it.
class ShareHelpLetterItem : public Behaviour {
public:
    static constexpr float SIZE = 0.62f;

    static const NodeTemplate& Template();
    void Init(const std::string& letter);

    TextMesh* Text = nullptr;
};

}  // namespace lexiloop
