/*
 * Lays out containers and draws the scene through a camera. RenderFrame runs the layouts, can
 * first draw into a FrameSignature to learn whether the picture changed, and then draws for real.
 * RenderScene flattens the tree into draw items, sorts them, and draws scene objects directly
 * while DrawUi walks the subtree of each canvas. One DrawContext is shared by all items of a pass
 * and carries the current alpha.
 */
#include <algorithm>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/DrawContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Renderable.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/IRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ListLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace lexiloop {

namespace {

// One entry of the sorted draw list: either a scene renderable or a whole canvas, with the other
// pointer null.
struct DrawItem {
    int order;
    bool canvas;
    size_t sequence;
    const Renderable* renderable;
    const Canvas* ui;
};

void CollectItems(Node& node, const Camera& camera, std::vector<DrawItem>& out) {
    if (!node.activeSelf() || node.isDestroyed()) return;
    if (auto* canvas = node.FindKind<Canvas>(kKindCanvas)) {
        if (canvas->isActiveAndEnabled() && &canvas->viewCamera() == &camera && camera.Sees(node.layer()))
            out.push_back({canvas->sortingOrder, true, out.size(), nullptr, canvas});
        // The walk stops at a canvas even when that canvas is not drawn, so nothing below it is
        // collected as a scene object; its widgets are reached through DrawUi.
        return;
    }
    if (camera.Sees(node.layer()) && node.HasKind(kKindRenderable))
        for (auto& b : node.behaviours())
            if (b->kinds() & kKindRenderable && b->isActiveAndEnabled()) {
                auto* r = static_cast<const Renderable*>(b.get());
                out.push_back({r->sortingOrder, false, out.size(), r, nullptr});
            }
    for (size_t i = 0; i < node.childCount(); ++i) CollectItems(*node.child(i), camera, out);
}

// The axis-aligned pixel box around a node's rectangle. All four corners are needed because
// rotation and the y flip can make any of them the extreme one. The node must have a
// RectTransform, which DrawUi checks first.
RectF PixelBounds(const DrawContext& ctx, const Node& node) {
    auto r = node.rectTransform()->rect();
    Affine2 m = node.LocalToWorld();
    Vector2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto c : corners) {
        PointF p = ctx.ToPixels(m.Apply(c));
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Draws a node's own graphics, then its children in order, so later siblings cover earlier ones.
void DrawUi(Node& node, DrawContext& ctx) {
    if (!node.activeSelf() || node.isDestroyed()) return;
    float saved = ctx.alpha;
    // Group alphas multiply down the tree: a 0.5 group inside another 0.5 group draws at 0.25.
    if (auto* group = node.FindKind<CanvasGroup>(kKindCanvasGroup); group && group->enabled()) ctx.alpha *= group->alpha;
    // At zero alpha the whole subtree is skipped, including its clip.
    if (ctx.alpha > 0) {
        if (node.HasKind(kKindGraphic))
            for (auto& b : node.behaviours())
                if (b->kinds() & kKindGraphic && b->isActiveAndEnabled()) static_cast<const Graphic*>(b.get())->DrawUi(ctx);
        auto* mask = node.FindKind<RectMask>(kKindRectMask);
        bool clip = mask && mask->isActiveAndEnabled() && node.rectTransform();
        // Pushed after the node's own graphics, so a mask clips its children but not itself.
        if (clip) ctx.renderer().PushClip(PixelBounds(ctx, node));
        for (size_t i = 0; i < node.childCount(); ++i) DrawUi(*node.child(i), ctx);
        if (clip) ctx.renderer().PopClip();
    }
    // Restored so that a group's alpha does not leak to its siblings.
    ctx.alpha = saved;
}

template <class L>
void LayoutAll(Scene& scene, unsigned kind) {
    const auto layouts = scene.PartsOfKind(kind, false);
    // Children first, so a container fitted to its content is sized before its parent places it.
    for (auto it = layouts->rbegin(); it != layouts->rend(); ++it)
        if ((*it)->isActiveAndEnabled()) static_cast<L*>(*it)->Layout();
}

}  // namespace

void Engine::RunLayouts() {
    LayoutAll<ListLayout>(scene_, kKindListLayout);
    LayoutAll<GridLayout>(scene_, kKindGridLayout);
}

void Engine::RenderFrame() {
    // Stays false on each early return, so a skipped frame reports itself as not drawn.
    frameDrawn_ = false;
    if (!renderer_) return;
    RunLayouts();
    Camera& camera = mainCamera();
    if (skipUnchangedFrames) {
        FrameSignature signature(*renderer_);
        {
            // Puts the real renderer back even if drawing throws; otherwise the engine would keep
            // a pointer to the local signature object.
            struct Swap {
                IRenderer*& slot;
                IRenderer* real;
                ~Swap() { slot = real; }
            } swap{renderer_, renderer_};
            renderer_ = &signature;
            signature.BeginFrame(camera.background);
            RenderScene(camera);
            signature.EndFrame();
        }
        // An empty signature_ never equals a value, which is how InvalidateFrame forces the next
        // frame to be drawn.
        if (signature_ == signature.Value()) return;
        signature_ = signature.Value();
    }
    renderer_->BeginFrame(camera.background);
    RenderScene(camera);
    renderer_->EndFrame();
    frameDrawn_ = true;
}

void Engine::RenderScene(Camera& camera) {
    if (!renderer_) return;
    std::vector<DrawItem> items;
    CollectItems(scene_.root(), camera, items);
    // The sort must be stable: items with the same order and kind keep their tree order, so later
    // nodes are drawn on top.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.canvas < b.canvas;  // at equal orders the UI covers the scene
    });
    DrawContext ctx(*renderer_, camera);
    for (auto& item : items) {
        // Reset because the context is shared and an earlier item may have changed it.
        ctx.alpha = 1;
        if (item.renderable)
            item.renderable->Draw(ctx);
        else
            DrawUi(const_cast<Node&>(item.ui->node()), ctx);
    }
}

}  // namespace lexiloop
