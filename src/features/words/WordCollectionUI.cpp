#include "features/words/WordCollectionUI.h"

#include <algorithm>
#include <array>

#include "features/words/DefinitionCard.h"
#include "features/words/DefinitionLibrary.h"
#include "features/words/PlayerHistory.h"
#include "features/words/WordCollectionSync.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

namespace {
constexpr float PANEL_HEIGHT = 1720;
constexpr float LIST_TOP = 480;
constexpr float LIST_HEIGHT = PANEL_HEIGHT - LIST_TOP - 60;
constexpr float ROW_W = 780, ROW_H = 104;
constexpr float KEY = 56;
const Color INK = Color::FromBytes(0x3A, 0x2E, 0x4F);
const Color SOFT_INK = Color::FromBytes(0x5A, 0x50, 0x6A);
const Color ROW = Color::FromBytes(0xEF, 0xE7, 0xF7);
const Color FIELD = Color::White();
const Color KEY_FACE = Color::FromBytes(0xE3, 0xDA, 0xEC);
constexpr std::array<const char*, 12> MONTHS{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

Node& At(Node& parent, const std::string& name, float x, float y, float w, float h) {
    Node* node = parent.CreateChild(name);
    RectTransform* rect = node->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    rect->pivot = {0.0f, 1.0f};
    rect->anchoredPosition = {x, -y};
    rect->sizeDelta = {w, h};
    return *node;
}

Text& AddLabel(Node& parent, const std::string& text, float size, bool bold, Color color, TextAlign align) {
    Node* node = parent.CreateChild("Text");
    node->AddComponent<RectTransform>()->Stretch({24, 0}, {24, 0});
    auto* label = node->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->fontStyle = bold ? FontStyle::Bold : FontStyle::Regular;
    label->color = color;
    label->alignment = align;
    label->wrap = false;
    return *label;
}

std::string Upper(std::string word) {
    for (char& c : word) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return word;
}

std::string DateOf(std::int64_t localSeconds) {
    const DateTime at(DateTime::UnixEpochTicks + localSeconds * TimeSpan::TicksPerSecond);
    return std::to_string(at.Day()) + " " + MONTHS[static_cast<std::size_t>(at.Month() - 1)] + " " +
           std::to_string(at.Year());
}
}  // namespace

void WordCollectionUI::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), PANEL_HEIGHT);
    const float left = (DialogPanel::WIDTH - ROW_W) / 2;
    Node& title = At(panel, "Title", 0, 50, DialogPanel::WIDTH, 100);
    AddLabel(title, "WORD COLLECTION", 64, true, INK, TextAlign::Center);
    backButton = &DialogPanel::AddCloseButton(panel, "BackButton", {0, 0});
    RectTransform* close = backButton->node().rectTransform();
    close->anchorMin = close->anchorMax = {0.5f, 1.0f};
    close->anchoredPosition = {390, -60};
    infoText = &AddLabel(At(panel, "Info", 0, 150, DialogPanel::WIDTH, 60), "", 38, false, SOFT_INK, TextAlign::Center);

    // The search field and its clear button, then the letter keys for a player without a keyboard.
    Node& field = At(panel, "Search", left, 220, ROW_W - 200, 90);
    auto* fieldFace = field.AddComponent<Image>();
    fieldFace->shape = Image::Shape::RoundedRect;
    fieldFace->cornerRadius = 45;
    fieldFace->color = FIELD;
    fieldFace->raycastTarget = false;
    searchText = &AddLabel(field, "", 42, false, INK, TextAlign::Left);
    Node& clear = At(panel, "ClearButton", left + ROW_W - 180, 220, 180, 90);
    auto* clearFace = clear.AddComponent<Image>();
    clearFace->shape = Image::Shape::RoundedRect;
    clearFace->cornerRadius = 45;
    clearFace->color = KEY_FACE;
    AddLabel(clear, "CLEAR", 36, true, INK, TextAlign::Center);
    clearButton = clear.AddComponent<Button>();
    for (int i = 0; i < 26; ++i) {
        const float x = left + static_cast<float>(i % 13) * (ROW_W / 13) + 2;
        const float y = 330 + static_cast<float>(i / 13) * (KEY + 10);
        Node& key = At(panel, "LetterKey", x, y, ROW_W / 13 - 4, KEY);
        auto* face = key.AddComponent<Image>();
        face->shape = Image::Shape::RoundedRect;
        face->cornerRadius = 14;
        face->color = KEY_FACE;
        Text& letter = AddLabel(key, std::string(1, static_cast<char>('A' + i)), 34, true, INK, TextAlign::Center);
        letter.node().rectTransform()->Stretch();
        letterButtons.push_back(key.AddComponent<Button>());
    }

    Node& view = At(panel, "Viewport", left, LIST_TOP, ROW_W, LIST_HEIGHT);
    auto* catcher = view.AddComponent<Image>();
    catcher->color = Color::Clear();
    view.AddComponent<RectMask>();
    scrollRect = view.AddComponent<ScrollRect>();
    list_ = view.CreateChild("Rows");
    auto* content = list_->AddComponent<RectTransform>();
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto* grid = list_->AddComponent<GridLayout>();
    grid->columns = 1;
    grid->cellSize = {ROW_W, ROW_H};
    grid->spacing = {0, 14};
    scrollRect->content = content;
    emptyText = &AddLabel(At(panel, "Empty", left, LIST_TOP + 40, ROW_W, 200), "", 42, false, SOFT_INK,
                          TextAlign::Center);
    emptyText->wrap = true;
}

void WordCollectionUI::SetPrefix(const std::string& prefix) {
    std::string clean;
    for (char c : prefix) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c >= 'a' && c <= 'z' && clean.size() < MAX_PREFIX) clean.push_back(c);
    }
    if (clean == prefix_ && !rows.empty()) return;
    prefix_ = clean;
    Rebuild();
}

void WordCollectionUI::ClearRows() {
    for (const Row& row : rows) row.button->node().Destroy();
    rows.clear();
}

void WordCollectionUI::Rebuild() {
    ClearRows();
    searchText->text = prefix_.empty() ? std::string("Type the first letters...") : Upper(prefix_) + "|";
    searchText->color = prefix_.empty() ? SOFT_INK : INK;
    std::vector<CollectedWord> words;
    if (PlayerHistory::Instance) words = PlayerHistory::Instance->Collection(prefix_);
    const std::size_t total = PlayerHistory::Instance ? static_cast<std::size_t>(PlayerHistory::Instance->store().WordCount()) : 0;
    // Newest first: the words of the last levels are the ones a player comes to look up.
    std::reverse(words.begin(), words.end());
    const std::size_t shown = std::min(words.size(), MAX_ROWS);
    for (std::size_t i = 0; i < shown; ++i) {
        const CollectedWord& word = words[i];
        Node* node = list_->CreateChild("Row");
        node->AddComponent<RectTransform>()->sizeDelta = {ROW_W, ROW_H};
        auto* face = node->AddComponent<Image>();
        face->shape = Image::Shape::RoundedRect;
        face->cornerRadius = ROW_H / 2;
        face->color = ROW;
        AddLabel(*node, Upper(word.word), 44, true, INK, TextAlign::Left);
        const std::string times = word.times == 1 ? "once" : std::to_string(word.times) + " times";
        AddLabel(*node, times + ", first " + DateOf(word.firstFound), 32, false, SOFT_INK, TextAlign::Right);
        auto* button = node->AddComponent<Button>();
        const std::string text = word.word;
        button->AddListener([text] { DefinitionCard::Open(text); });
        rows.push_back({word.word, button});
    }
    if (list_->GetComponent<GridLayout>()) list_->GetComponent<GridLayout>()->Layout();
    list_->rectTransform()->anchoredPosition = {0, 0};
    emptyText->node().SetActive(rows.empty());
    emptyText->text = total == 0 ? "The words you find will gather here."
                                 : "No word found so far starts with " + Upper(prefix_) + ".";
    std::string info = total == 1 ? "1 word found" : std::to_string(total) + " words found";
    if (words.size() > shown)
        info = std::to_string(words.size()) + " words; the newest " + std::to_string(shown) +
               " shown, type letters to find others";
    infoText->text = info;
}

void WordCollectionUI::Update(float) {
    PopupManager* popups = PopupManager::Instance;
    if (!popups || popups->GetActivePopup() != this) return;
    const Input& input = engine().input();
    std::string next = prefix_;
    for (const std::string& piece : input.typedText()) next += piece;
    if (input.GetKeyDown(Key::Backspace) && !next.empty()) next.pop_back();
    if (next != prefix_) SetPrefix(next);
}

void WordCollectionUI::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    HideOnClick(*backButton);
    clearButton->AddListener([this] { SetPrefix(""); });
    for (std::size_t i = 0; i < letterButtons.size(); ++i) {
        const char letter = static_cast<char>('a' + i);
        letterButtons[i]->AddListener([this, letter] { SetPrefix(prefix_ + letter); });
    }
    prefix_.clear();
    Rebuild();
    // Words found on the player's other computers come in once the cloud answers.
    if (WordCollectionSync::Instance) WordCollectionSync::Instance->EnsurePulled();
}

void WordCollectionUI::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    backButton->RemoveAllListeners();
    clearButton->RemoveAllListeners();
    for (Button* key : letterButtons) key->RemoveAllListeners();
}

void WordCollectionUI::OnPopupHidden() { ClearRows(); }

}  // namespace lexiloop
