#pragma once
// The card with a word's meanings, over whatever is on screen: the word, the base form when the
// senses are of another form ("form of EAT"), up to three senses with their part of speech and an
// example, and a close button. Words still hidden on the board of the level in play are blanked
// out of every text it shows. The back key, the close button and a tap beside it close it.
#include <string>
#include <vector>

#include "features/words/DefinitionLibrary.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Node;
class Text;

class DefinitionCard : public Popup {
public:
    static constexpr std::size_t MAX_SENSES = 3;

    // Opens the card of `word` (any case) through the popup manager; false, and nothing opens,
    // when the word has no card or the card is already up.
    static bool Open(const std::string& word);
    // The board words of the level in play that are not found yet (lower case).
    static std::vector<std::string> HiddenWords();

    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;

    // Fills the card; `hidden` words are blanked out.
    void Init(const Definition& definition, const std::vector<std::string>& hidden);

    Button* closeButton = nullptr;
    Button* outsideButton = nullptr;
    Text* wordText = nullptr;
    Text* formText = nullptr;
    std::vector<Text*> senseTexts;
    std::vector<Text*> exampleTexts;
    // What the card shows, as plain text: the word and one line a sense.
    std::string shownWord;
    std::vector<std::string> shownSenses;

protected:
    void Awake() override;

private:
    Node* panel_ = nullptr;
};

}  // namespace lexiloop
