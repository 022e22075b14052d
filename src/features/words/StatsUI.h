#pragma once
// The statistics screen: levels finished on each of the last 30 days as a bar chart, this
// month's daily puzzles as a calendar with the streak, the totals and the longest word, and the
// way into the word collection. Reads the player's history each time it opens; a player without
// any shows a friendly note instead. Builds its nodes under the popup node that owns them.
#include <string>
#include <vector>

#include "features/words/PlayerHistory.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Image;
class Node;
class Text;

class StatsUI : public Popup {
public:
    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;

    // Fills every part from the summary (OnPopupBeginShow reads it from the history).
    void Show(const PlayerHistory::Summary& summary);

    Button* backButton = nullptr;
    Button* outsideButton = nullptr;
    Button* collectionButton = nullptr;
    Text* emptyText = nullptr;
    Text* chartMaxText = nullptr;
    Text* monthText = nullptr;
    Text* streakText = nullptr;
    Text* longestText = nullptr;
    std::vector<Image*> bars;          // the chart, oldest day first
    std::vector<Image*> calendarDays;  // 42 cells, Monday first
    std::vector<Text*> calendarNumbers;
    std::vector<Text*> totalTexts;     // levels, words, extra words, hints, darts, coins
    // What it shows: the chart's levels per day (oldest first, today last) and the calendar's
    // marked days.
    std::vector<int> shownLevelsPerDay;
    std::vector<int> shownDailyPuzzleDays;
    int shownStreak = 0;
    bool shownEmpty = true;

protected:
    void Awake() override;

private:
    Node* content_ = nullptr;  // all but the title, the note and the buttons
};

}  // namespace lexiloop
