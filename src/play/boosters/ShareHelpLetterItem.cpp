/*
 * Builds a round letter token from child nodes and fills in its letter later: Build wires the text
 * mesh into the component, and Init relies on that pointer, so it works only on nodes made from
 * the template.
 */
#include "play/boosters/ShareHelpLetterItem.h"

#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"
#include "play/PlayWidgets.h"

namespace lexiloop {

namespace {
void Build(Node& instance) {
    auto* shadow = instance.CreateChild("Shadow")->AddComponent<Sprite>();
    shadow->node().SetLocalPosition({0, -0.03f, 0});
    shadow->shape = Sprite::Shape::SoftShadow;
    shadow->size = {ShareHelpLetterItem::SIZE, ShareHelpLetterItem::SIZE};
    // Half the side as corner radius, 0.31 for 0.62, turns the square shadow into a disc that
    // matches the token.
    shadow->cornerRadius = ShareHelpLetterItem::SIZE / 2;
    shadow->blur = 0.05f;
    shadow->color = PlayWidgets::SHADOW;
    shadow->sortingOrder = 9;
    auto* token = instance.CreateChild("Token")->AddComponent<Sprite>();
    token->shape = Sprite::Shape::Circle;
    token->size = {ShareHelpLetterItem::SIZE, ShareHelpLetterItem::SIZE};
    token->sortingOrder = 10;
    auto* item = instance.AddComponent<ShareHelpLetterItem>();
    item->Text = instance.CreateChild("Text")->AddComponent<TextMesh>();
    item->Text->fontSize = 0.42f;
    item->Text->color = PlayWidgets::INK;
    // The orders 9, 10 and 11 stack shadow, token and letter, so the letter stays on top.
    item->Text->sortingOrder = 11;
}
}  // namespace

const NodeTemplate& ShareHelpLetterItem::Template() {
    static const NodeTemplate letterItem{"ShareHelpLetterItem", Build};
    return letterItem;
}

void ShareHelpLetterItem::Init(const std::string& letter) { Text->text = letter; }

}  // namespace lexiloop
