/*
 * Supplies the pooled node that shows a flying word, with the text component and the WordTween on
 * the same node. The template sets the look and the two movement curves, and Init fills in the
 * word for each use.
 */
#include "play/WordTween.h"

#include "platform/engine/Node.h"
#include "platform/engine/NodeTemplate.h"
#include "platform/engine/TextMesh.h"

namespace lexiloop {

namespace {
// Above the board's tiles and the flying letters' plate, below popups.
constexpr int WORD_ORDER = 3200;
}  // namespace

const NodeTemplate& WordTween::Template() {
    static const NodeTemplate tmpl{"WordTween", [](Node& instance) {
                                       auto* tween = instance.AddComponent<WordTween>();
                                       tween->text = instance.AddComponent<TextMesh>();
                                       tween->text->fontSize = 0.62f;
                                       tween->text->fontStyle = FontStyle::Bold;
                                       tween->text->color = Color::White();
                                       tween->text->sortingOrder = WORD_ORDER;
                                       // Halfway through the time y has covered a quarter of its
                                       // way; at 0.6 x has covered nine tenths.
                                       tween->xMoveCurve = AnimationCurve::Smooth({{0, 0}, {0.6f, 0.9f}, {1, 1}});
                                       tween->yMoveCurve = AnimationCurve::Smooth({{0, 0}, {0.5f, 0.25f}, {1, 1}});
                                   }};
    return tmpl;
}

// Changes the word alone, so a scale or colour altered during an earlier flight is not reset here.
void WordTween::Init(const std::string& word) { text->text = word; }

}  // namespace lexiloop
