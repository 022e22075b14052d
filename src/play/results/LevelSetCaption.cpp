#include "play/results/LevelSetCaption.h"

#include <utility>

#include "core/flow/LevelSetData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenRunner.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/PlayWidgets.h"
#include "services/utils/IntExtensionMethod.h"

namespace lexiloop {

namespace {
// A new set's caption sits under the sliding pictures; the last level's moment higher, alone on
// the picture. The board comes in only as the caption goes.
const Vector2 CAPTION_AT{0, -730};
const Vector2 FINALE_AT{0, 330};
const Vector2 CAPTION_SIZE{960, 300};
}  // namespace

LevelSetCaption* LevelSetCaption::Create(Node& canvasNode) {
    Node* root = PlayWidgets::Block(&canvasNode, "LevelSetCaption", CAPTION_AT, CAPTION_SIZE);
    auto* caption = root->AddComponent<LevelSetCaption>();
    caption->group_ = root->AddComponent<CanvasGroup>();
    caption->group_->blocksRaycasts = false;
    caption->group_->interactable = false;
    // A dim chip under light lettering, so it reads on any picture.
    PlayWidgets::Plate(root, Color::Black().WithAlpha(0.45f), 60)->raycastTarget = false;
    Node* title = PlayWidgets::Block(root, "title", {0, 50}, {920, 130});
    caption->titleText = PlayWidgets::Label(title, "", 84, Color::White());
    Node* subtitle = PlayWidgets::Block(root, "subtitle", {0, -80}, {920, 80});
    caption->subtitleText = PlayWidgets::Label(subtitle, "", 54, Color::White(), FontStyle::Regular);
    for (Text* text : {caption->titleText, caption->subtitleText}) {
        text->raycastTarget = false;
        text->wrap = false;
    }
    root->SetActive(false);
    return caption;
}

std::string LevelSetCaption::RangeText(const LevelSetData& set) {
    return "LEVELS " + IntExtensionMethod::FormatWithComma(set.startLevelNo) + "\u2013" +
           IntExtensionMethod::FormatWithComma(set.endLevelNo);
}

void LevelSetCaption::ShowLevelSet(const LevelSetData& set) {
    titleText->text = set.name;
    subtitleText->text = RangeText(set);
    node().rectTransform()->anchoredPosition = CAPTION_AT;
    Play(SET_FADE_IN_AT, SET_FADE_OUT_AT, nullptr);
}

void LevelSetCaption::ShowFinale(int lastLevel, std::function<void()> done) {
    titleText->text = "ALL LEVELS DONE!";
    subtitleText->text = "You finished all " + IntExtensionMethod::FormatWithComma(lastLevel) + " levels";
    node().rectTransform()->anchoredPosition = FINALE_AT;
    Play(0.2f, FINALE_SECONDS - FADE_SECONDS, std::move(done));
}

bool LevelSetCaption::IsShown() const { return node().activeSelf() && group_->alpha > 0; }

void LevelSetCaption::Play(float fadeInAt, float fadeOutAt, std::function<void()> done) {
    if (sequence_) sequence_->Kill();
    TweenRunner& tweens = engine().tweens();
    node().SetActive(true);
    group_->alpha = 0;
    sequence_ = tweens.Sequence();
    sequence_->SetLink(&node());
    sequence_->Insert(fadeInAt, tweens.Fade(group_, 1.0f, FADE_SECONDS));
    sequence_->Insert(fadeOutAt, tweens.Fade(group_, 0.0f, FADE_SECONDS));
    sequence_->OnComplete([this, done = std::move(done)] {
        sequence_.reset();
        node().SetActive(false);
        if (done) done();
    });
}

void LevelSetCaption::OnDestroy() {
    if (sequence_) sequence_->Kill();
}

}  // namespace lexiloop
