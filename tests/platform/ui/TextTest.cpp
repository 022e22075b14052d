/*
 * Checks the path from marked-up text to placed characters: parsing colour tags into runs,
 * breaking the runs into aligned lines, and locating single characters in a TextMesh. Fixed
 * metrics make each character 0.6 of the font size wide, so the expected positions can be worked
 * out by hand and need no font.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/TextMesh.h"
#include "platform/render/FixedTextMetrics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMarkup.h"

namespace lexiloop {
namespace {

TEST(TextMarkup, ColourTagsSplitTheTextIntoRuns) {
    const Color base = Color::White();
    const Color yellow = Color::FromBytes(255, 255, 0);
    using Runs = std::vector<TextMarkup::Run>;
    // Colours nest: closing the yellow tag returns to red and not to the base colour, and a tag
    // with no text directly after it adds no empty run. The eight-digit form carries alpha last,
    // so 80 is 128. An unknown colour keeps its closing tag as text too.
    struct Case { const char* text; Runs runs; };
    const Case cases[] = {
        {"plain", {{"plain", base}}},
        {"Swipe the word <color=yellow>CAT</color>", {{"Swipe the word ", base}, {"CAT", yellow}}},
        {"<color=#FF000080>a</color>b", {{"a", Color::FromBytes(255, 0, 0, 128)}, {"b", base}}},
        {"<color=nope>x</color>", {{"<color=nope>x</color>", base}}},  // unknown: kept as typed
        {"a < b", {{"a < b", base}}},
        {"<color=red><color=yellow>y</color>r</color>", {{"y", yellow}, {"r", Color::FromBytes(255, 0, 0)}}},
    };
    for (auto& c : cases) EXPECT_EQ(TextMarkup::Parse(c.text, base), c.runs) << c.text;
}

TEST(Text, WrapsAtSpacesAndAlignsEachLine) {
    Engine engine;
    Node* n = engine.scene().root().CreateChild("label");
    auto* text = n->AddComponent<Text>();
    n->rectTransform()->sizeDelta = {300, 400};
    // Fixed metrics: 0.6 of the size per character, so 30 units each at size 50: 10 per line.
    text->fontSize = 50;
    text->text = "USE A HINT TO <color=yellow>REVEAL</color> IT";
    FixedTextMetrics metrics;
    auto lines = text->LayoutLines(metrics);
    // "USE A HINT" is exactly 10 characters and still fits. "TO REVEAL" takes 9, and adding " IT"
    // would make 12, so "IT" wraps. Tag characters take no width, and the space at a break is
    // dropped.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].pieces[0].text, "USE A HINT");
    EXPECT_EQ(lines[1].pieces.size(), 2u);
    EXPECT_EQ(lines[1].pieces[0].text, "TO ");
    EXPECT_EQ(lines[1].pieces[1].text, "REVEAL");
    EXPECT_EQ(lines[1].pieces[1].color, Color::FromBytes(255, 255, 0));
    EXPECT_FLOAT_EQ(lines[0].pieces[0].x, -150);  // 300 wide: fills the line
    EXPECT_FLOAT_EQ(lines[2].pieces[0].x, -30);   // "IT" centred
    // Lines are 1.2 times the font size apart: 1.2 x 50 = 60.
    EXPECT_FLOAT_EQ(lines[0].top - lines[1].top, 60);
    EXPECT_EQ(text->PlainText(), "USE A HINT TO REVEAL IT");

    text->wrap = false;
    text->alignment = TextAlign::Right;
    // The 23 visible characters need 690 units, far more than the 300 available, yet stay on one
    // line.
    EXPECT_EQ(text->LayoutLines(metrics).size(), 1u);
    text->text = "LEVEL\n250";
    lines = text->LayoutLines(metrics);
    ASSERT_EQ(lines.size(), 2u);
    // A newline still breaks the text with wrapping off. "250" is 90 wide and ends at the right
    // edge, 150.
    EXPECT_FLOAT_EQ(lines[1].pieces[0].x, 150 - 90);
}

TEST(TextMesh, ReportsWhereEachCharacterSits) {
    Engine engine;  // no renderer: fixed metrics
    Node* n = engine.scene().root().CreateChild("selection");
    n->SetPosition({1, 2, 0});
    n->SetLocalScale(2.0f);
    auto* text = n->AddComponent<TextMesh>();
    text->fontSize = 1;
    text->text = "CAT";
    EXPECT_EQ(text->characterCount(), 3u);
    // Three characters of 0.6 centred on the node have their middles at -0.6, 0 and 0.6.
    EXPECT_NEAR(text->GetCharacterLocalCenter(0).x, -0.6f, 1e-5);
    EXPECT_NEAR(text->GetCharacterLocalCenter(1).x, 0.0f, 1e-5);
    // The position is in world space, so it includes the node's scale and offset: 1 + 2 x 0.6 =
    // 2.2. The local centre and Width leave the scale out.
    EXPECT_NEAR(text->GetCharacterPosition(2).x, 1 + 2 * 0.6f, 1e-5);
    EXPECT_NEAR(text->GetCharacterPosition(2).y, 2.0f, 1e-5);
    EXPECT_NEAR(text->Width(), 1.8f, 1e-5);
}

}  // namespace
}  // namespace lexiloop
