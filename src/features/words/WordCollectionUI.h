#pragma once
// The word collection: every word the player has found, newest first, with how often and when
// first; typing letters (or pressing the letter keys on screen) keeps only the words that start
// with them, and a row opens its word's card. Shows at most MAX_ROWS rows and says how many more
// a search would find. Reads the history each time the list changes.
#include <string>
#include <vector>

#include "platform/storage/PlayerHistoryStore.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Node;
class ScrollRect;
class Text;

class WordCollectionUI : public Popup {
public:
    static constexpr std::size_t MAX_ROWS = 100;
    static constexpr std::size_t MAX_PREFIX = 12;

    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;
    void OnPopupHidden() override;
    void Update(float dt) override;

    // The search: the first letters the shown words share (lower case a-z only).
    void SetPrefix(const std::string& prefix);
    const std::string& prefix() const { return prefix_; }
    // Reads the collection again (words came in from the cloud).
    void Refresh() { Rebuild(); }

    Button* backButton = nullptr;
    Button* clearButton = nullptr;
    std::vector<Button*> letterButtons;  // A..Z
    Text* searchText = nullptr;
    Text* infoText = nullptr;
    Text* emptyText = nullptr;
    ScrollRect* scrollRect = nullptr;
    struct Row {
        std::string word;
        Button* button = nullptr;
    };
    std::vector<Row> rows;  // as shown, top first

protected:
    void Awake() override;

private:
    void Rebuild();
    void ClearRows();
    Node* list_ = nullptr;
    std::string prefix_;
};

}  // namespace lexiloop
