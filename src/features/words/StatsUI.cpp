#include "features/words/StatsUI.h"

#include <algorithm>
#include <array>

#include "platform/engine/Node.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"
#include "features/words/WordCollectionSync.h"
#include "features/words/WordCollectionUI.h"

namespace lexiloop {

namespace {
constexpr float PANEL_HEIGHT = 1720;
constexpr float CHART_WIDTH = 760;
constexpr float CHART_HEIGHT = 220;
constexpr float CHART_TOP = 250;  // from the panel's top; the foot line is CHART_HEIGHT lower
constexpr float CELL_W = 100, CELL_H = 58;
constexpr float CALENDAR_TOP = 750;
constexpr float TOTALS_TOP = 1150;
const Color INK = Color::FromBytes(0x3A, 0x2E, 0x4F);
const Color SOFT_INK = Color::FromBytes(0x5A, 0x50, 0x6A);
// Bars and marked days: 3:1 or more against the panel, white numbers 4.5:1 on the green.
const Color BAR = Color::FromBytes(0x2A, 0x7F, 0x36);
const Color BAR_TODAY = Color::FromBytes(0xBF, 0x50, 0x15);
const Color DAY_DONE = Color::FromBytes(0x2A, 0x7F, 0x36);
const Color DAY_PLAIN = Color::FromBytes(0xEF, 0xE7, 0xF7);
const Color DAY_TODAY = Color::FromBytes(0xD6, 0xC6, 0xE8);
const Color TRACK = Color::FromBytes(0xE3, 0xDA, 0xEC);
constexpr std::array<const char*, 12> MONTHS{"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                             "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
constexpr std::array<const char*, 6> TOTAL_NAMES{"LEVELS", "WORDS", "EXTRA WORDS", "HINTS", "DARTS", "COINS EARNED"};

// Placed by its top-left corner, from the panel's top-left.
Node& At(Node& parent, const std::string& name, float x, float y, float w, float h) {
    Node* node = parent.CreateChild(name);
    RectTransform* rect = node->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    rect->pivot = {0.0f, 1.0f};
    rect->anchoredPosition = {x, -y};
    rect->sizeDelta = {w, h};
    return *node;
}

Text& Label(Node& parent, const std::string& text, float size, float x, float y, float w, float h, bool bold,
            Color color = INK, TextAlign align = TextAlign::Center) {
    Node& node = At(parent, "Text", x, y, w, h);
    auto* label = node.AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->fontStyle = bold ? FontStyle::Bold : FontStyle::Regular;
    label->color = color;
    label->alignment = align;
    return *label;
}

std::string WithCommas(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}
}  // namespace

void StatsUI::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), PANEL_HEIGHT);
    if (Node* backdrop = node().Find("Backdrop")) outsideButton = backdrop->AddComponent<Button>();
    const float left = (DialogPanel::WIDTH - CHART_WIDTH) / 2;
    Label(panel, "STATISTICS", 68, 0, 50, DialogPanel::WIDTH, 100, true);
    backButton = &DialogPanel::AddCloseButton(panel, "BackButton", {0, 0});
    RectTransform* close = backButton->node().rectTransform();
    close->anchorMin = close->anchorMax = {0.5f, 1.0f};
    close->anchoredPosition = {390, -60};

    emptyText = &Label(panel, "No levels finished yet.\nPlay a level and your progress will grow here, day by day.", 46,
                       left, 420, CHART_WIDTH, 400, false);

    content_ = &At(panel, "Content", 0, 0, DialogPanel::WIDTH, PANEL_HEIGHT);
    Node& content = *content_;
    Label(content, "LEVELS, LAST 30 DAYS", 40, left, 170, CHART_WIDTH, 60, true, INK, TextAlign::Left);
    chartMaxText = &Label(content, "", 34, left, CHART_TOP + CHART_HEIGHT + 14, CHART_WIDTH, 50, false, SOFT_INK);
    Node& track = At(content, "ChartTrack", left, CHART_TOP + CHART_HEIGHT, CHART_WIDTH, 6);
    auto* trackImage = track.AddComponent<Image>();
    trackImage->shape = Image::Shape::Rect;
    trackImage->color = TRACK;
    const float slot = CHART_WIDTH / PlayerHistory::CHART_DAYS;
    for (int i = 0; i < PlayerHistory::CHART_DAYS; ++i) {
        Node& bar = At(content, "Bar", left + static_cast<float>(i) * slot + 3, CHART_TOP, slot - 6, CHART_HEIGHT);
        auto* image = bar.AddComponent<Image>();
        image->shape = Image::Shape::RoundedRect;
        image->cornerRadius = 6;
        image->color = i == PlayerHistory::CHART_DAYS - 1 ? BAR_TODAY : BAR;
        bars.push_back(image);
    }
    Label(content, "30 days ago", 34, left, CHART_TOP + CHART_HEIGHT + 14, 300, 50, false, SOFT_INK, TextAlign::Left);
    Label(content, "today", 34, left + CHART_WIDTH - 300, CHART_TOP + CHART_HEIGHT + 14, 300, 50, false, SOFT_INK,
          TextAlign::Right);

    Label(content, "DAILY PUZZLE", 40, left, 575, CHART_WIDTH, 60, true, INK, TextAlign::Left);
    streakText = &Label(content, "", 38, left, 575, CHART_WIDTH, 60, false, INK, TextAlign::Right);
    monthText = &Label(content, "", 36, left, 640, CHART_WIDTH, 50, true, SOFT_INK);
    const float calendarLeft = (DialogPanel::WIDTH - 7 * CELL_W) / 2;
    static constexpr std::array<const char*, 7> WEEKDAYS{"M", "T", "W", "T", "F", "S", "S"};
    for (int d = 0; d < 7; ++d)
        Label(content, WEEKDAYS[static_cast<std::size_t>(d)], 32, calendarLeft + static_cast<float>(d) * CELL_W,
              CALENDAR_TOP - 50, CELL_W, 44, true, SOFT_INK);
    for (int cell = 0; cell < 42; ++cell) {
        Node& day = At(content, "Day", calendarLeft + static_cast<float>(cell % 7) * CELL_W + 8,
                       CALENDAR_TOP + static_cast<float>(cell / 7) * (CELL_H + 8), CELL_W - 16, CELL_H);
        auto* disc = day.AddComponent<Image>();
        disc->shape = Image::Shape::RoundedRect;
        disc->cornerRadius = CELL_H / 2;
        calendarDays.push_back(disc);
        Node* numberNode = day.CreateChild("Number");
        numberNode->AddComponent<RectTransform>()->Stretch();
        auto* number = numberNode->AddComponent<Text>();
        number->fontSize = 32;
        number->color = INK;
        calendarNumbers.push_back(number);
    }

    for (std::size_t i = 0; i < TOTAL_NAMES.size(); ++i) {
        const float x = left + static_cast<float>(i % 3) * (CHART_WIDTH / 3);
        const float y = TOTALS_TOP + static_cast<float>(i / 3) * 130;
        totalTexts.push_back(&Label(content, "0", 52, x, y, CHART_WIDTH / 3, 64, true));
        Label(content, TOTAL_NAMES[i], 30, x, y + 62, CHART_WIDTH / 3, 44, false, SOFT_INK);
    }
    longestText = &Label(content, "", 40, left, TOTALS_TOP + 275, CHART_WIDTH, 60, false);

    collectionButton = &DialogPanel::AddButton(panel, "CollectionButton", "WORD COLLECTION", {0, 0}, {640, 120}, true);
    RectTransform* button = collectionButton->node().rectTransform();
    button->anchorMin = button->anchorMax = {0.5f, 0.0f};
    button->anchoredPosition = {0, 110};
}

void StatsUI::Show(const PlayerHistory::Summary& summary) {
    shownEmpty = summary.Empty();
    emptyText->node().SetActive(shownEmpty);
    content_->SetActive(!shownEmpty);
    shownLevelsPerDay = summary.levelsPerDay;
    shownDailyPuzzleDays = summary.dailyPuzzleDays;
    shownStreak = summary.dailyStreak;

    const int most = std::max(1, *std::max_element(summary.levelsPerDay.begin(), summary.levelsPerDay.end()));
    chartMaxText->text = "most in a day: " + std::to_string(most);
    for (std::size_t i = 0; i < bars.size() && i < summary.levelsPerDay.size(); ++i) {
        const int levels = summary.levelsPerDay[i];
        // A day without levels keeps a stub, so the thirty days read as a row.
        const float height = levels == 0 ? 6.0f : 16.0f + (CHART_HEIGHT - 16.0f) * static_cast<float>(levels) / static_cast<float>(most);
        RectTransform* rect = bars[i]->node().rectTransform();
        rect->sizeDelta.y = height;
        rect->anchoredPosition.y = -(CHART_TOP + CHART_HEIGHT - height);
        bars[i]->color = levels == 0 ? TRACK : (i + 1 == bars.size() ? BAR_TODAY : BAR);
    }

    monthText->text = std::string(MONTHS[static_cast<std::size_t>(std::clamp(summary.month, 1, 12) - 1)]) + " " +
                      std::to_string(summary.year);
    streakText->text = summary.dailyStreak == 1 ? "streak: 1 day" : "streak: " + std::to_string(summary.dailyStreak) + " days";
    const DateTime first(summary.year, summary.month, 1);
    // Monday first: Sunday (0) takes the last column.
    const int offset = (static_cast<int>(first.GetDayOfWeek()) + 6) % 7;
    const int days = DateTime::DaysInMonth(summary.year, summary.month);
    const int today = summary.today - PlayerHistory::DayOf(first) + 1;
    for (int cell = 0; cell < 42; ++cell) {
        const int day = cell - offset + 1;
        const bool inMonth = day >= 1 && day <= days;
        calendarDays[static_cast<std::size_t>(cell)]->node().SetActive(inMonth);
        if (!inMonth) continue;
        const bool done = std::find(summary.dailyPuzzleDays.begin(), summary.dailyPuzzleDays.end(), day) !=
                          summary.dailyPuzzleDays.end();
        calendarDays[static_cast<std::size_t>(cell)]->color = done ? DAY_DONE : day == today ? DAY_TODAY : DAY_PLAIN;
        Text* number = calendarNumbers[static_cast<std::size_t>(cell)];
        number->text = std::to_string(day);
        number->color = done ? Color::White() : INK;
        number->fontStyle = day == today ? FontStyle::Bold : FontStyle::Regular;
    }

    const std::array<std::int64_t, 6> totals{summary.levels, summary.words, summary.extraWords,
                                             summary.hints,  summary.darts, summary.coins};
    for (std::size_t i = 0; i < totalTexts.size(); ++i) totalTexts[i]->text = WithCommas(totals[i]);
    longestText->text.clear();
    if (!summary.longestWord.empty()) {
        std::string upper = summary.longestWord;
        for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        longestText->text = "Longest word: " + upper;
    }
}

void StatsUI::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    if (PlayerHistory::Instance) Show(PlayerHistory::Instance->Summarize());
    if (WordCollectionSync::Instance) WordCollectionSync::Instance->EnsurePulled();
    for (Button* button : {backButton, outsideButton})
        if (button) HideOnClick(*button);
    collectionButton->AddListener([] {
        PopupManager* popups = PopupManager::Instance;
        if (popups && popups->wordCollectionUI) popups->AnimateShowPopup(*popups->wordCollectionUI, [] {});
    });
}

void StatsUI::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    for (Button* button : {backButton, outsideButton, collectionButton})
        if (button) button->RemoveAllListeners();
}

}  // namespace lexiloop
