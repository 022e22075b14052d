#include "app/contrast/ContrastProbe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "app/Game.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DrawContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Renderable.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"
#include "platform/render/IRenderer.h"
#include "platform/render/PixelBuffer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/board/BoardItem.h"

namespace lexiloop::testing {

namespace {

using Kind = ContrastReading::Kind;

struct Element {
    Kind kind;
    Behaviour* part;
    // A text that draws its own shadow or halo: stripped, it gives the glyphs alone.
    Text* text = nullptr;
    TextMesh* mesh = nullptr;
    bool Decorated() const { return (text && (text->shadowColor.a > 0 || text->halo.On())) || (mesh && mesh->halo.On()); }
    std::string what;
};

// One element drawn alone: its coverage and its colour premultiplied by it, per pixel of the
// box it touches (nothing outside it).
struct Layer {
    int width = 0, height = 0;       // the screen
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // the box, inclusive; empty when x1 < x0
    std::vector<float> alpha;
    std::vector<std::array<float, 3>> premultiplied;
    bool Empty() const { return x1 < x0 || y1 < y0; }
    bool In(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    size_t At(int x, int y) const { return static_cast<size_t>(y - y0) * (x1 - x0 + 1) + (x - x0); }
    float A(int x, int y) const { return In(x, y) ? alpha[At(x, y)] : 0.0f; }
    std::array<float, 3> P(int x, int y) const { return In(x, y) ? premultiplied[At(x, y)] : std::array<float, 3>{}; }
};

// A text's words on one line, for the report.
std::string Quoted(std::string words) {
    std::replace(words.begin(), words.end(), '\n', ' ');
    return " \"" + words + "\"";
}

std::string PathOf(const Node& node) {
    std::string path = node.name();
    int depth = 0;
    for (const Node* n = node.parent(); n && n->parent() && depth < 3; n = n->parent(), ++depth)
        path = n->name() + "/" + path;
    return path;
}

bool Drawn(const Behaviour& part) { return part.isActiveAndEnabled() && part.node().activeInHierarchy(); }

bool IsChildOf(const Node& node, const Node& ancestor) {
    for (const Node* n = node.parent(); n; n = n->parent())
        if (n == &ancestor) return true;
    return false;
}

std::vector<Element> FindElements(Node& root) {
    std::vector<Element> out;
    std::vector<Text*> texts;
    root.GetComponentsInChildren(texts, false);
    for (Text* t : texts)
        if (Drawn(*t) && t->color.a > 0.05f && !t->PlainText().empty())
            out.push_back({Kind::Text, t, t, nullptr, PathOf(t->node()) + Quoted(t->PlainText())});
    std::vector<TextMesh*> meshes;
    root.GetComponentsInChildren(meshes, false);
    for (TextMesh* t : meshes)
        if (Drawn(*t) && t->color.a > 0.05f && !t->text.empty())
            out.push_back({Kind::Text, t, nullptr, t, PathOf(t->node()) + Quoted(t->text)});
    std::vector<Image*> images;
    root.GetComponentsInChildren(images, false);
    for (Image* i : images)
        if (Drawn(*i) && i->shape == Image::Shape::Texture && i->texture && i->color.a > 0.05f)
            out.push_back({Kind::Icon, i, nullptr, nullptr, PathOf(i->node())});
    std::vector<Sprite*> sprites;
    root.GetComponentsInChildren(sprites, false);
    for (Sprite* s : sprites)
        if (Drawn(*s) && s->shape == Sprite::Shape::Texture && s->texture && s->color.a > 0.05f)
            out.push_back({Kind::Icon, s, nullptr, nullptr, PathOf(s->node())});
    std::vector<BoardItem*> tiles;
    root.GetComponentsInChildren(tiles, false);
    for (BoardItem* item : tiles) {
        if (!item->node().activeInHierarchy()) continue;
        for (Sprite* tile : {item->hiddenTile, item->hintTile, item->revealedTile})
            if (tile && Drawn(*tile)) out.push_back({Kind::Tile, tile, nullptr, nullptr, PathOf(item->node()) + "/" + PathOf(tile->node())});
    }
    return out;
}

float GroupAlpha(const Node& node) {
    float alpha = 1;
    for (const Node* n = &node; n; n = n->parent())
        for (const auto& b : n->behaviours())
            if (auto* group = dynamic_cast<const CanvasGroup*>(b.get()); group && group->enabled()) alpha *= group->alpha;
    return alpha;
}

void DrawPart(Game& game, Behaviour* part, DrawContext& context) {
    if (auto* graphic = dynamic_cast<Graphic*>(part)) {
        context.alpha = GroupAlpha(graphic->node());
        graphic->DrawUi(context);
    } else if (auto* renderable = dynamic_cast<Renderable*>(part)) {
        context.alpha = 1;
        renderable->Draw(context);
    }
}

PixelBuffer DrawAlone(Game& game, const std::vector<Behaviour*>& parts, Color clear) {
    IRenderer& renderer = *game.engine->renderer();
    renderer.BeginFrame(clear);
    DrawContext context(renderer, game.engine->mainCamera());
    for (Behaviour* part : parts) DrawPart(game, part, context);
    renderer.EndFrame();
    return renderer.ReadPixels();
}

// What a UI element's canvas draws after it, over it: a badge on an icon covers part of it, and
// what covers it is neither the element nor what it stands on.
std::vector<Behaviour*> DrawnOver(const Element& e) {
    std::vector<Behaviour*> over;
    auto* graphic = dynamic_cast<Graphic*>(e.part);
    Canvas* canvas = graphic ? graphic->node().GetComponentInParent<Canvas>() : nullptr;
    if (!canvas) return over;
    std::vector<Graphic*> all;
    canvas->node().GetComponentsInChildren(all, false);
    const auto self = std::find(all.begin(), all.end(), graphic);
    if (self == all.end()) return over;
    for (auto it = self + 1; it != all.end(); ++it)
        if (Drawn(**it) && !IsChildOf((*it)->node(), graphic->node())) over.push_back(*it);
    return over;
}

// The box of pixels that differ from the clear colour, found a row at a time.
void Touched(const PixelBuffer& frame, std::uint8_t clear, int& x0, int& y0, int& x1, int& y1) {
    const int w = frame.Width();
    const std::vector<std::uint8_t> blank(static_cast<size_t>(w) * 4, clear);
    for (int y = 0; y < frame.Height(); ++y) {
        const std::uint8_t* row = frame.Data() + static_cast<size_t>(y) * w * 4;
        if (std::memcmp(row, blank.data(), blank.size()) == 0) continue;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = row + static_cast<size_t>(x) * 4;
            if (p[0] != clear || p[1] != clear || p[2] != clear)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
}

Layer Alone(Game& game, const std::vector<Behaviour*>& parts) {
    PixelBuffer onBlack = DrawAlone(game, parts, Color::Black());
    PixelBuffer onWhite = DrawAlone(game, parts, Color::White());
    Layer layer;
    layer.width = onBlack.Width();
    layer.height = onBlack.Height();
    // The clears are opaque, so only the colour channels tell the element apart.
    for (PixelBuffer* frame : {&onBlack, &onWhite})
        for (int i = 0; i < frame->Width() * frame->Height(); ++i) frame->Data()[i * 4 + 3] = 0;
    layer.x0 = layer.width, layer.y0 = layer.height;
    Touched(onBlack, 0, layer.x0, layer.y0, layer.x1, layer.y1);
    Touched(onWhite, 255, layer.x0, layer.y0, layer.x1, layer.y1);
    if (layer.Empty()) return layer;
    layer.alpha.resize(static_cast<size_t>(layer.x1 - layer.x0 + 1) * (layer.y1 - layer.y0 + 1));
    layer.premultiplied.resize(layer.alpha.size());
    for (int y = layer.y0; y <= layer.y1; ++y)
        for (int x = layer.x0; x <= layer.x1; ++x) {
            const Rgba8 b = onBlack.At(x, y), w = onWhite.At(x, y);
            const float through = ((w.r - b.r) + (w.g - b.g) + (w.b - b.b)) / (3.0f * 255.0f);
            layer.alpha[layer.At(x, y)] = std::clamp(1.0f - through, 0.0f, 1.0f);
            layer.premultiplied[layer.At(x, y)] = {b.r / 255.0f, b.g / 255.0f, b.b / 255.0f};
        }
    return layer;
}

// The luminance a player sees where `layer` lies over `behind`.
double SeenLuminance(const Layer& layer, const PixelBuffer& behind, int x, int y) {
    const Rgba8 b = behind.At(x, y);
    const float keep = 1.0f - layer.A(x, y);
    const std::array<float, 3> own = layer.P(x, y);
    auto channel = [&](int c, std::uint8_t under) {
        return static_cast<int>(std::lround(255.0f * std::clamp(own[c] + keep * under / 255.0f, 0.0f, 1.0f)));
    };
    return RelativeLuminance(channel(0, b.r), channel(1, b.g), channel(2, b.b));
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// A text's font size in pixels on the screen.
double FontPixels(const Element& e, Game& game) {
    IRenderer& renderer = *game.engine->renderer();
    const DrawContext context(renderer, game.engine->mainCamera());
    if (e.text) return e.text->fontSize * std::fabs(e.text->node().LocalToWorld().Scale().y) * context.pixelsPerUnit();
    if (e.mesh) return e.mesh->fontSize * std::fabs(e.mesh->node().LocalToWorld().Scale().y) * context.pixelsPerUnit();
    return 0;
}

// Drawn somewhere, and smaller than a third of the screen (so not a picture behind everything).
bool OnScreen(const Layer& shape) {
    if (shape.Empty()) return false;
    const int w = shape.x1 - shape.x0 + 1, h = shape.y1 - shape.y0 + 1;
    return w * h >= 4 && w * h <= shape.width * shape.height / 3;
}

// Ratio met by 90% of the ring round an element on the screen; negative when there is no ring.
double Read(Game& game, const Element& e, const Layer& shape, const Layer& seen, const Layer& over,
            const PixelBuffer& behind) {
    const int w = shape.width, h = shape.height;
    // A see-through element (a pale tile) is measured by its own coverage, not by full opacity.
    const float full = *std::max_element(shape.alpha.begin(), shape.alpha.end());
    const float solid = 0.9f * full, inside = 0.5f * full, outside = 0.1f * full;
    const int x0 = shape.x0, y0 = shape.y0, x1 = shape.x1, y1 = shape.y1;
    // The ring is as wide as a letter's stroke (8% of the font's size) or, for a tile or an
    // icon, 6% of its smaller side: what lies right against its edge.
    const int k = std::max(1, static_cast<int>(std::lround(
                                  e.kind == Kind::Text ? 0.08 * FontPixels(e, game)
                                                       : 0.06 * std::min(x1 - x0 + 1, y1 - y0 + 1))));
    auto nearShape = [&](int x, int y) {  // within k of a pixel of the shape, on a round ring
        for (int dy = -k; dy <= k; ++dy)
            for (int dx = -k; dx <= k; ++dx) {
                const int u = x + dx, v = y + dy;
                if (dx * dx + dy * dy <= k * k && u >= 0 && v >= 0 && u < w && v < h && shape.A(u, v) > inside) return true;
            }
        return false;
    };
    auto nearOutside = [&](int x, int y) {  // within k of a pixel outside the shape
        for (int dy = -k; dy <= k; ++dy)
            for (int dx = -k; dx <= k; ++dx)
                if (dx * dx + dy * dy <= k * k && shape.A(x + dx, y + dy) <= inside) return true;
        return false;
    };
    // A picture is made out by its body or by its outline, whichever stands out more; a text
    // by its letters.
    std::vector<double> body, edge, ring;
    for (int y = std::max(0, y0 - k); y <= std::min(h - 1, y1 + k); ++y)
        for (int x = std::max(0, x0 - k); x <= std::min(w - 1, x1 + k); ++x) {
            const float a = shape.A(x, y);
            if (over.A(x, y) > 0.1f) continue;  // covered by what is drawn over it
            if (a > solid) {
                body.push_back(SeenLuminance(shape, behind, x, y));
                if (e.kind != Kind::Text && nearOutside(x, y)) edge.push_back(body.back());
            } else if (a < outside && nearShape(x, y)) {
                ring.push_back(SeenLuminance(seen, behind, x, y));
            }
        }
    if (body.empty() || ring.empty()) return -1;
    auto metByNine = [&](double own) {  // the ratio 90% of the ring meets
        std::vector<double> ratios;
        ratios.reserve(ring.size());
        for (double l : ring) ratios.push_back(ContrastRatio(own, l));
        const size_t at = ratios.size() / 10;
        std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(at), ratios.end());
        return ratios[at];
    };
    const double byBody = metByNine(Median(body));
    return edge.empty() ? byBody : std::max(byBody, metByNine(Median(edge)));
}

PixelBuffer FrameWithout(Game& game, const std::vector<Element>& elements, std::initializer_list<Kind> kinds) {
    std::vector<Behaviour*> off;
    for (const Element& e : elements)
        if (std::find(kinds.begin(), kinds.end(), e.kind) != kinds.end() && e.part->enabled()) {
            e.part->SetEnabled(false);
            off.push_back(e.part);
        }
    game.engine->RenderFrame();
    PixelBuffer frame = game.engine->renderer()->ReadPixels();
    for (Behaviour* part : off) part->SetEnabled(true);
    return frame;
}

}  // namespace

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Text: return "text";
        case Kind::Icon: return "icon";
        case Kind::Tile: return "tile";
    }
    return "?";
}

double RelativeLuminance(int r, int g, int b) {
    auto linear = [](int c) {
        const double s = c / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

std::vector<ContrastReading> MeasureContrast(Game& game) {
    game.engine->RenderFrame();  // lays the screen out as it is drawn
    struct Drawing {
        Element element;
        Layer seen, glyphs, over;  // glyphs: a text without its own shadow and halo
    };
    std::vector<Drawing> drawings;
    std::vector<Element> onScreen;
    for (Element& e : FindElements(game.engine->scene().root())) {
        Drawing d{e, Alone(game, {e.part}), {}, {}};
        if (e.Decorated()) {
            // The glyphs alone are the text; its shadow and halo are part of what they stand on.
            Color shadow, halo;
            if (e.text) shadow = std::exchange(e.text->shadowColor, Color::Clear()), halo = std::exchange(e.text->halo.color, Color::Clear());
            if (e.mesh) halo = std::exchange(e.mesh->halo.color, Color::Clear());
            d.glyphs = Alone(game, {e.part});
            if (e.text) e.text->shadowColor = shadow, e.text->halo.color = halo;
            if (e.mesh) e.mesh->halo.color = halo;
        }
        // The picture behind everything is what the others are measured against, not one of them.
        if (!OnScreen(e.Decorated() ? d.glyphs : d.seen)) continue;
        if (const auto over = DrawnOver(e); !over.empty()) d.over = Alone(game, over);
        onScreen.push_back(e);
        drawings.push_back(std::move(d));
    }
    const PixelBuffer behindTexts = FrameWithout(game, onScreen, {Kind::Text});
    const PixelBuffer behindIcons = FrameWithout(game, onScreen, {Kind::Text, Kind::Icon});
    const PixelBuffer behindTiles = FrameWithout(game, onScreen, {Kind::Text, Kind::Icon, Kind::Tile});
    std::vector<ContrastReading> readings;
    for (const Drawing& d : drawings) {
        const Kind kind = d.element.kind;
        const PixelBuffer& behind = kind == Kind::Text ? behindTexts : kind == Kind::Icon ? behindIcons : behindTiles;
        const double ratio = Read(game, d.element, d.element.Decorated() ? d.glyphs : d.seen, d.seen, d.over, behind);
        if (ratio >= 0) readings.push_back({kind, d.element.what, ratio});
    }
    return readings;
}

}  // namespace lexiloop::testing
