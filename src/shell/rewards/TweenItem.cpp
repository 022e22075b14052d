/*
 * Describes the sprite node of a flying icon and, through Init, gives a pooled icon the picture
 * for its next flight, using the Sprite that Awake cached.
 */
#include "shell/rewards/TweenItem.h"

#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "shell/rewards/SpriteReferences.h"

namespace lexiloop {

NodeTemplate TweenItem::Template(std::string name) {
    return {std::move(name), [](Node& node) {
                auto* sprite = node.AddComponent<Sprite>();
                sprite->size = {ICON_SIZE, ICON_SIZE};
                sprite->sortingOrder = SORTING_ORDER;
                node.AddComponent<TweenItem>();
            }};
}

void TweenItem::Awake() {
    iconImage = node().GetComponent<Sprite>();
}

void TweenItem::Init(InventoryType type) {
    picture = SpriteReferences::Instance ? SpriteReferences::Instance->GetTweenSprite(type) : Picture{};
    iconImage->texture = picture.texture;
    // Without a picture the icon still flies, only unseen, so the flight's callbacks do not depend
    // on the artwork.
    iconImage->SetEnabled(static_cast<bool>(picture));
}

}  // namespace lexiloop
