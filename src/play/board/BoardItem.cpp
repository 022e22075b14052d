#include "play/board/BoardItem.h"

#include <vector>

#include "core/level/WordText.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"
#include "play/board/BoardController.h"
#include "play/boosters/DartManager.h"
#include "play/wheel/LetterSwipeController.h"

namespace lexiloop {

namespace {

// Cells are one unit wide, so faces stand 0.1 apart. The rim adds 0.07 on each side, making 1.04,
// and neighbouring rims overlap slightly.
constexpr float kTileSize = 0.9f;
constexpr float kCorner = 0.16f;
constexpr float kFontSize = 0.62f;
// The layers of a resting tile are shadow 98, rim 99, face 100 and text 110.
constexpr int kTileOrder = 100;
constexpr float kShadowDrop = 0.035f;
constexpr float kShadowBlur = 0.05f;
constexpr Color kShadowColor = Color::FromBytes(0x1E, 0x14, 0x32, 0x38);
constexpr int kTextOrder = 110;
// A deep rim round every tile: pale tiles keep an edge over white clouds and bright ones over
// pale skies, and on dark pictures the rim is lost but the tile stands out by itself.
constexpr float kRim = 0.07f;
constexpr Color kRimColor = Color::FromBytes(0x2A, 0x22, 0x50, 0xE6);

// Awake looks up the children called Tile and Text by name, so a rename here has to be matched
// there.
Sprite* MakeTile(Node& group) {
    Node* shadowNode = group.CreateChild("Shadow");
    shadowNode->SetLocalPosition({0.0f, -kShadowDrop, 0.0f});
    auto* shadow = shadowNode->AddComponent<Sprite>();
    shadow->shape = Sprite::Shape::SoftShadow;
    shadow->size = {kTileSize, kTileSize};
    shadow->cornerRadius = kCorner;
    shadow->blur = kShadowBlur;
    shadow->color = kShadowColor;
    shadow->sortingOrder = kTileOrder - 2;
    auto* rim = group.CreateChild("Rim")->AddComponent<Sprite>();
    rim->shape = Sprite::Shape::RoundedRect;
    rim->size = {kTileSize + 2 * kRim, kTileSize + 2 * kRim};
    // The radius grows by the same amount as the edge, to 0.23, which keeps the rim's width even
    // round the corners.
    rim->cornerRadius = kCorner + kRim;
    // Only the ring round the tile (overlapping its edge a little), so a see-through face keeps
    // showing the picture.
    rim->stroke = kRim * 1.4f;
    rim->color = kRimColor;
    rim->sortingOrder = kTileOrder - 1;
    auto* tile = group.CreateChild("Tile")->AddComponent<Sprite>();
    tile->shape = Sprite::Shape::RoundedRect;
    tile->size = {kTileSize, kTileSize};
    tile->cornerRadius = kCorner;
    tile->sortingOrder = kTileOrder;
    return tile;
}

TextMesh* MakeText(Node& group) {
    auto* text = group.CreateChild("Text")->AddComponent<TextMesh>();
    text->fontSize = kFontSize;
    text->fontStyle = FontStyle::Bold;
    text->sortingOrder = kTextOrder;
    return text;
}

// Which look is up: the clips switch the three groups, the code never does.
void Looks(AnimationClip& clip, bool hidden, bool hint, bool revealed) {
    // Each call keys all three groups, so no group stays on from the clip that played before.
    clip.Active("Hidden", {{0.0f, hidden}}).Active("Hint", {{0.0f, hint}}).Active("Revealed", {{0.0f, revealed}});
}

AnimationClip Idle(bool hidden, bool hint, bool revealed) {
    using K = AnimationClip::Key;
    AnimationClip clip(0.0f);
    Looks(clip, hidden, hint, revealed);
    // A turn that was cut short can leave a group at a fifth of its size; the idle clips put every
    // group back to 1.
    for (const char* group : {"Hidden", "Hint", "Revealed"}) clip.Scale(group, {K{0, 1}});
    return clip;
}

// The old look folds away, then the new one pops up past its size and settles.
AnimationClip Turn(const char* from, const char* to) {
    using K = AnimationClip::Key;
    // The groups swap at 0.14 seconds, when both are at scale 0.2, so the change happens at the
    // smallest size. The new look then reaches 1.15 at 0.3 seconds and settles at 1 by 0.4.
    AnimationClip clip(0.4f);
    clip.Active(from, {{0.0f, true}, {0.14f, false}}).Active(to, {{0.0f, false}, {0.14f, true}});
    for (const char* other : {"Hidden", "Hint", "Revealed"})
        if (std::string(other) != from && std::string(other) != to) clip.Active(other, {{0.0f, false}});
    clip.Scale(from, {K{0, 1}, K{0.14f, 0.2f, Ease::InSine}});
    clip.Scale(to, {K{0, 0.2f}, K{0.14f, 0.2f}, K{0.3f, 1.15f, Ease::OutQuad}, K{0.4f, 1.0f, Ease::InOutSine}});
    return clip;
}

AnimationClip Pulse(float peak) {
    using K = AnimationClip::Key;
    AnimationClip clip(0.35f);
    Looks(clip, false, false, true);
    // Starts and ends at scale 1, matching the revealed idle look on either side.
    clip.Scale("Revealed", {K{0, 1}, K{0.12f, peak, Ease::OutQuad}, K{0.35f, 1.0f, Ease::InOutSine}});
    return clip;
}

}  // namespace

// The template is built once, on the first call, and shared by all tiles.
const NodeTemplate& BoardItem::Template() {
    static const NodeTemplate tmpl{"BoardItem", [](Node& node) {
        Node* hidden = node.CreateChild("Hidden");
        MakeTile(*hidden);
        Node* hint = node.CreateChild("Hint");
        MakeTile(*hint);
        MakeText(*hint);
        Node* revealed = node.CreateChild("Revealed");
        MakeTile(*revealed);
        MakeText(*revealed);
        auto* animator = node.AddComponent<Animator>();
        // The state names are plain strings that the Play calls below repeat, so both sides must
        // change together.
        animator->AddState("HiddenIdle", Idle(true, false, false));
        animator->AddState("HintIdle", Idle(false, true, false));
        animator->AddState("RevealedIdle", Idle(false, false, true));
        animator->AddState("HiddenToHint", Turn("Hidden", "Hint"));
        animator->AddState("HiddenToRevealed", Turn("Hidden", "Revealed"));
        animator->AddState("HintToRevealed", Turn("Hint", "Revealed"));
        animator->AddState("RevealedToRevealed", Pulse(1.15f));
        animator->AddState("AlreadyFound", Pulse(1.2f));
        // The box covers the face alone, without the rim.
        Collider::MakeBox(node, {kTileSize, kTileSize});
        // Added last because Awake expects the groups and the Animator to be there already.
        node.AddComponent<BoardItem>();
    }};
    return tmpl;
}

void BoardItem::Awake() {
    animator = node().GetComponent<Animator>();
    hiddenGroup = node().Find("Hidden");
    hintGroup = node().Find("Hint");
    revealedGroup = node().Find("Revealed");
    hiddenTile = hiddenGroup->Find("Tile")->GetComponent<Sprite>();
    hintTile = hintGroup->Find("Tile")->GetComponent<Sprite>();
    hintText = hintGroup->Find("Text")->GetComponent<TextMesh>();
    revealedTile = revealedGroup->Find("Tile")->GetComponent<Sprite>();
    revealedText = revealedGroup->Find("Text")->GetComponent<TextMesh>();
    // A lift still up when an animation is cut short (or the tile pooled) is taken down.
    Weak<Behaviour> self(this);
    // The weak reference lets the handler do nothing if the item is gone by the time it is called.
    animator->SetEndHandler([self](const std::string&) {
        if (auto* item = static_cast<BoardItem*>(self.Get())) item->SetLifted(false);
    });
}

void BoardItem::Init(std::shared_ptr<LetterModel> model, const LevelSetData& levelSetData) {
    // Must come before the model is replaced, because the step to take off is worked out from the
    // current model's cell. A tile lifted at (3, 2) gained 159; taking off the step of a new cell
    // (0, 0) would remove nothing and leave it 159 too high.
    SetLifted(false);
    letterModel = std::move(model);
    const std::string letter = WordText::ToUtf8(WordText::ToUpper(letterModel->letter));
    revealedText->text = letter;
    hintText->text = letter;
    hiddenTile->color = levelSetData.tileHiddenBgColor;
    hintTile->color = levelSetData.tileHiddenBgColor;
    hintText->color = levelSetData.tileHintTextColor;
    // Black lettering needs both contrast mode and a dark theme; otherwise the level set's own
    // colour is used.
    revealedText->color = (LetterSwipeController::ContrastModeOn() && levelSetData.isDarkTheme)
                              ? Color::Black()
                              : levelSetData.tileRevealedTextColor;
    revealedText->halo = LetterSwipeController::LetterHalo();
    revealedTile->material = LetterSwipeController::GetLevelSetMaterial();
    // Goes straight to the idle look without a transition, so a restored level opens with its
    // letters as they were saved.
    SetState(letterModel->GetState());
}

void BoardItem::SetState(LetterState state) {
    switch (state) {
        case LetterState::Hidden: SetHidden(); break;
        case LetterState::Hint: SetHint(); break;
        case LetterState::Revealed: SetReveal(); break;
    }
}

void BoardItem::Play(const std::string& state, bool lifted) {
    SetLifted(lifted);
    animator->Play(state);
    // A step of zero seconds applies the clip's first keys now, so the previous look does not
    // linger until the next update.
    animator->Update(0);
}

void BoardItem::SetHidden() {
    Play("HiddenIdle", false);
    letterModel->SetState(LetterState::Hidden);
}

void BoardItem::SetHint() {
    Play("HintIdle", false);
    letterModel->SetState(LetterState::Hint);
}

void BoardItem::SetReveal() {
    Play("RevealedIdle", false);
    letterModel->SetState(LetterState::Revealed);
}

void BoardItem::AnimateHint() {
    // A revealed letter stays revealed: writing Hint over it would lose a found word on restore.
    if (letterModel->GetState() == LetterState::Revealed) return;
    // A tile already showing its hint plays nothing and keeps its state.
    if (letterModel->GetState() == LetterState::Hidden) Play("HiddenToHint", true);
    letterModel->SetState(LetterState::Hint);
}

void BoardItem::AnimateAlreadyFound() {
    // Just a reminder to the player, so the model is left alone, and letters not yet revealed do
    // not react.
    if (letterModel->GetState() == LetterState::Revealed) Play("AlreadyFound", true);
}

// The transition is chosen from the argument, not from the model, so it is right even when the
// model already says Revealed.
void BoardItem::AnimateReveal(LetterState previousState) {
    switch (previousState) {
        case LetterState::Revealed: Play("RevealedToRevealed", true); break;
        case LetterState::Hint: Play("HintToRevealed", true); break;
        case LetterState::Hidden: Play("HiddenToRevealed", true); break;
    }
    // Written as the clip starts, so GetState reports Revealed while the tile is still turning.
    letterModel->SetState(LetterState::Revealed);
}

LetterState BoardItem::GetState() const {
    return letterModel ? letterModel->GetState() : LetterState::Hidden;
}

int BoardItem::SortingStep() const {
    // A row counts 75 and a column 3, so cell (4, 2) gives 162. Higher rows are lifted further,
    // and in boards of up to 25 columns no column can outweigh a row. Cell (0, 0) gives 0 and
    // stays at its resting order.
    return letterModel ? 75 * letterModel->position.y + 3 * letterModel->position.x : 0;
}

void BoardItem::IncreaseSorting() {
    std::vector<Renderable*> parts;
    node().CollectKind(kKindRenderable, parts, true);
    const int step = SortingStep();
    // Adding the same step to each part keeps the shadow, rim, face and text in their order within
    // the tile.
    for (auto* part : parts)
        if (dynamic_cast<Sprite*>(part) || dynamic_cast<TextMesh*>(part)) part->sortingOrder += step;
}

// Has to mirror IncreaseSorting exactly, with the same letter model bound, or the orders drift
// with every lift.
void BoardItem::DecreaseSorting() {
    std::vector<Renderable*> parts;
    node().CollectKind(kKindRenderable, parts, true);
    const int step = SortingStep();
    for (auto* part : parts)
        if (dynamic_cast<Sprite*>(part) || dynamic_cast<TextMesh*>(part)) part->sortingOrder -= step;
}

void BoardItem::SetLifted(bool lifted) {
    // Lifting twice would add the step twice, so a repeated request is dropped and each raise is
    // matched by one lowering.
    if (lifted == lifted_) return;
    lifted_ = lifted;
    if (lifted) {
        IncreaseSorting();
    } else {
        DecreaseSorting();
    }
}

void BoardItem::OnPointerClick(const PointerEvent&) {
    if (!board || !letterModel) return;
    DartManager* darts = DartManager::Instance;
    if (darts && darts->isDartModeActive) {
        if (letterModel->GetState() == LetterState::Hidden) darts->UseDart(*this);
        return;
    }
    if (letterModel->GetState() == LetterState::Revealed && board->onRevealedTileTap) board->onRevealedTileTap(*letterModel);
}

}  // namespace lexiloop
