#include "features/words/DefinitionCard.h"

#include <algorithm>
#include <cmath>

#include "core/flow/GameStateManager.h"
#include "core/level/WordText.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

namespace {
constexpr float TEXT_WIDTH = 760;
constexpr float TOP = 70;  // the word's line starts this far below the panel's top
constexpr float WORD_HEIGHT = 110;
constexpr float FORM_HEIGHT = 60;
constexpr float SENSE_FONT = 44;
constexpr float EXAMPLE_FONT = 40;
constexpr float SENSE_GAP = 34;
constexpr float BOTTOM = 70;
// The part of speech in a colour of its own; 5.6:1 on the panel.
constexpr const char* POS_COLOR = "#7A3E9D";
// The examples, a softer ink that still reads at 6:1.
const Color EXAMPLE = Color::FromBytes(0x5A, 0x50, 0x6A);

// Rows a text of this many characters takes at this size in the card's width; the fonts'
// letters average about half their size across.
float Lines(std::size_t characters, float fontSize) {
    const float perLine = TEXT_WIDTH / (fontSize * 0.52f);
    return std::max(1.0f, std::ceil(static_cast<float>(characters) / perLine));
}

void FromTop(Node& node, float y, float height) {
    RectTransform* rect = node.rectTransform();
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    rect->anchoredPosition = {0, -y};
    rect->sizeDelta = {TEXT_WIDTH, height};
}

std::string Upper(const std::string& word) {
    std::u16string units = WordText::ToUtf16(word);
    for (auto& unit : units) unit = WordText::ToUpper(unit);
    return WordText::ToUtf8(units);
}
}  // namespace

void DefinitionCard::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 600);
    panel_ = &panel;
    if (Node* backdrop = node().Find("Backdrop")) outsideButton = backdrop->AddComponent<Button>();
    wordText = &DialogPanel::AddText(panel, "", 72, {0, 0}, {TEXT_WIDTH, WORD_HEIGHT}, true);
    formText = &DialogPanel::AddText(panel, "", 40, {0, 0}, {TEXT_WIDTH, FORM_HEIGHT}, false);
    formText->color = EXAMPLE;
    for (std::size_t i = 0; i < MAX_SENSES; ++i) {
        Text& sense = DialogPanel::AddText(panel, "", SENSE_FONT, {0, 0}, {TEXT_WIDTH, 60}, false);
        sense.alignment = TextAlign::Left;
        sense.verticalAlignment = Text::VerticalAlign::Top;
        senseTexts.push_back(&sense);
        Text& example = DialogPanel::AddText(panel, "", EXAMPLE_FONT, {0, 0}, {TEXT_WIDTH, 60}, false);
        example.alignment = TextAlign::Left;
        example.verticalAlignment = Text::VerticalAlign::Top;
        example.color = EXAMPLE;
        exampleTexts.push_back(&example);
    }
    closeButton = &DialogPanel::AddCloseButton(panel, "CloseButton", {390, 0});
    RectTransform* close = closeButton->node().rectTransform();
    close->anchorMin = close->anchorMax = {0.5f, 1.0f};
    close->anchoredPosition = {390, -60};
}

std::vector<std::string> DefinitionCard::HiddenWords() {
    std::vector<std::string> hidden;
    const GameStateManager* flow = GameStateManager::Instance;
    const LevelModel* model = flow ? flow->GetLevelModel().get() : nullptr;
    if (!model) return hidden;
    for (const auto& word : model->words) {
        if (word->found) continue;
        std::string lower = word->word;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        hidden.push_back(std::move(lower));
    }
    return hidden;
}

bool DefinitionCard::Open(const std::string& word) {
    PopupManager* popups = PopupManager::Instance;
    DefinitionLibrary* library = DefinitionLibrary::Instance;
    if (!popups || !popups->definitionCard || !library) return false;
    DefinitionCard& card = *popups->definitionCard;
    if (popups->IsPopupVisible(card)) return false;
    std::optional<Definition> definition = library->Find(word);
    if (!definition) return false;
    card.Init(*definition, HiddenWords());
    popups->AnimateShowPopup(card, [] {});
    return true;
}

void DefinitionCard::Init(const Definition& definition, const std::vector<std::string>& hidden) {
    shownWord = Upper(definition.word);
    wordText->text = shownWord;
    shownSenses.clear();
    float y = TOP;
    FromTop(wordText->node(), y, WORD_HEIGHT);
    y += WORD_HEIGHT;
    // Senses of another form say so once: "form of EAT".
    std::string lemma;
    for (const auto& sense : definition.senses)
        if (sense.lemma != definition.word) lemma = sense.lemma;
    const bool allOfLemma = std::all_of(definition.senses.begin(), definition.senses.end(),
                                        [&](const Definition::Sense& s) { return s.lemma == lemma; });
    formText->node().SetActive(!lemma.empty() && allOfLemma);
    if (!lemma.empty() && allOfLemma) {
        formText->text = DefinitionLibrary::Mask("form of " + Upper(lemma), hidden);
        FromTop(formText->node(), y, FORM_HEIGHT);
        y += FORM_HEIGHT;
    }
    y += 10;
    for (std::size_t i = 0; i < MAX_SENSES; ++i) {
        const bool used = i < definition.senses.size();
        senseTexts[i]->node().SetActive(used);
        exampleTexts[i]->node().SetActive(used && !definition.senses[i].example.empty());
        if (!used) continue;
        const Definition::Sense& sense = definition.senses[i];
        // A sense of another form than the rest names it: "verb (see)".
        std::string pos = sense.pos;
        if (sense.lemma != definition.word && !allOfLemma) pos += " (" + sense.lemma + ")";
        const std::string meaning = DefinitionLibrary::Mask(sense.definition, hidden);
        const std::string posShown = DefinitionLibrary::Mask(pos, hidden);
        senseTexts[i]->text = std::string("<color=") + POS_COLOR + ">" + posShown + "</color>  " + meaning;
        const float senseHeight = Lines(posShown.size() + 2 + meaning.size(), SENSE_FONT) * SENSE_FONT * 1.25f;
        FromTop(senseTexts[i]->node(), y, senseHeight);
        y += senseHeight;
        std::string line = posShown + ": " + meaning;
        if (!sense.example.empty()) {
            const std::string example = "\"" + DefinitionLibrary::Mask(sense.example, hidden) + "\"";
            exampleTexts[i]->text = example;
            const float exampleHeight = Lines(example.size(), EXAMPLE_FONT) * EXAMPLE_FONT * 1.25f;
            FromTop(exampleTexts[i]->node(), y + 6, exampleHeight);
            y += exampleHeight + 6;
            line += " " + example;
        }
        y += SENSE_GAP;
        shownSenses.push_back(std::move(line));
    }
    panel_->rectTransform()->sizeDelta.y = y + BOTTOM - SENSE_GAP;
}

void DefinitionCard::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    for (Button* button : {closeButton, outsideButton})
        if (button) HideOnClick(*button);
}

void DefinitionCard::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    for (Button* button : {closeButton, outsideButton})
        if (button) button->RemoveAllListeners();
}

}  // namespace lexiloop
