#pragma once
// The results screen's list of the words found in the level, board words in level order and
// then the extra words, each a chip whose tap opens the word's card. Scrolls when the level had
// more words than fit. Owns its chips under its node.
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"

namespace lexiloop {

class Button;
class LevelModel;
class Node;

class ResultsWordList : public Behaviour {
public:
    static constexpr int COLUMNS = 4;
    static constexpr Vector2 CHIP{200, 72};
    static constexpr Vector2 SIZE{880, 180};

    // Builds the list's viewport at `position` under `parent`.
    static ResultsWordList* Create(Node& parent, Vector2 position);

    // The level's found words, board words first; nothing shown for an empty level.
    void Fill(const LevelModel& model);
    void Clear();
    // The chip of a word (any case); null when the list does not hold it.
    Button* ChipOf(const std::string& word) const;

    struct Chip {
        std::string word;
        Button* button = nullptr;
    };
    std::vector<Chip> chips;
    Node* content = nullptr;
};

}  // namespace lexiloop
