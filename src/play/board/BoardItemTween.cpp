/*
 * Builds and dresses the letter tile that flies to the board. Template() lays out a "Tile" sprite
 * and a "Text" label, Awake() looks both up by those names, and Init() then fills in the letter
 * and the look, so it has to run after Awake().
 */
#include "play/board/BoardItemTween.h"

#include "core/level/WordText.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"
#include "play/wheel/LetterSwipeController.h"

namespace lexiloop {

const NodeTemplate& BoardItemTween::Template() {
    // Drawn like a revealed tile, so the letter lands on the board without a change of look.
    static const NodeTemplate tmpl{"BoardItemTween", [](Node& node) {
        auto* tile = node.CreateChild("Tile")->AddComponent<Sprite>();
        tile->shape = Sprite::Shape::RoundedRect;
        tile->size = {0.9f, 0.9f};
        tile->cornerRadius = 0.16f;
        // The letter's order of 110 has to stay above the tile's 100, or the tile would cover its
        // own letter.
        tile->sortingOrder = 100;
        auto* text = node.CreateChild("Text")->AddComponent<TextMesh>();
        text->fontSize = 0.62f;
        text->fontStyle = FontStyle::Bold;
        text->sortingOrder = 110;
        node.AddComponent<BoardItemTween>();
    }};
    return tmpl;
}

void BoardItemTween::Awake() {
    tile = node().Find("Tile")->GetComponent<Sprite>();
    text = node().Find("Text")->GetComponent<TextMesh>();
}

void BoardItemTween::Init(const LetterModel& letterModel) {
    text->text = WordText::ToUtf8(WordText::ToUpper(letterModel.letter));
    tile->material = LetterSwipeController::GetLevelSetMaterial();
    text->halo = LetterSwipeController::LetterHalo();
}

}  // namespace lexiloop
