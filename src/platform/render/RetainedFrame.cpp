/*
 * Records a frame's draws, compares them with those of the frame before and redraws only the tiles
 * where the two can differ. Record stores each draw and measures which pixels it would change;
 * EndFrame marks the differences, gathers them into boxes and replays the draws touching each box.
 * Pixels outside the boxes are kept from the last frame, so a change to the screen that goes past
 * the record must set wholeNext_ to have the next frame redrawn in full. When the screen's pixels
 * or another target are needed mid-frame, DrawAtOnce draws the list so far, and later draws are
 * then both recorded and drawn.
 */
#include "platform/render/RetainedFrame.h"

#include <algorithm>
#include <bit>

namespace lexiloop {

namespace {

constexpr int TILE = 32;                     // changes are redrawn in whole tiles of this many pixels
constexpr int MAX_EDITS = 512;  // past this many changed draws the frames are not matched draw by draw

// The hash is a quick way for Same to turn down unequal draws; equal hashes are still checked
// field by field, so a collision costs time but not a wrong match. Values that compare equal must
// hash equal, which is why both zeros are mixed in as 0.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Mix(std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    }
    void Add(float v) { Mix(v == 0.0f ? 0u : std::bit_cast<std::uint32_t>(v)); }  // -0 equals 0
    void Add(const Color& c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(const RectF& r) {
        Add(r.x);
        Add(r.y);
        Add(r.w);
        Add(r.h);
    }
};

}  // namespace

RetainedFrame::RetainedFrame(std::unique_ptr<OffscreenRenderer> frame) : frame_(std::move(frame)) {}

bool RetainedFrame::Resize(int width, int height) {
    // Taken before the call, which changes the sizes it reads. A new size leaves nothing of the
    // last picture to keep.
    const bool same = width == frame_->ScreenWidth() && height == frame_->ScreenHeight();
    if (!frame_->Resize(width, height)) return false;
    if (!same) wholeNext_ = true;
    return true;
}

void RetainedFrame::BeginFrame(Color clear) {
    frame_->SetRenderTarget({});
    frame_->LimitTo(std::nullopt);
    // The recorded draws are replayed in EndFrame, by which time the caller may have released
    // their textures.
    frame_->DeferReleases(true);
    inFrame_ = true;
    onScreen_ = true;
    atOnce_ = false;
    // The request moves over to this frame, so anything that sets wholeNext_ from here on counts
    // for the following one.
    wholeThis_ = wholeNext_;
    wholeNext_ = false;
    now_.draws.clear();
    now_.text.clear();
    now_.parts.clear();
    now_.clear = clear;
    now_.width = frame_->ScreenWidth();
    now_.height = frame_->ScreenHeight();
}

void RetainedFrame::EndFrame() {
    frame_->EndFrame();
    onScreen_ = true;
    if (!inFrame_) return;
    inFrame_ = false;
    // Also done when DrawAtOnce has drawn everything: the whole screen is then marked and changed_
    // covers all of it.
    MarkChanges();
    CollectChanged();
    if (!atOnce_) {
        for (const PixelBox& box : changed_) {
            frame_->LimitTo(box);
            frame_->RestoreClip(std::nullopt);
            // A draw that sets every pixel of the box hides the ones before it, the clear too:
            // most boxes lie under the level's picture.
            std::size_t first = now_.draws.size();
            while (first > 0 && !Hides(now_.draws[first - 1], box)) --first;
            if (first == 0) frame_->Clear(now_.clear);
            else --first;
            for (std::size_t i = first; i < now_.draws.size(); ++i)
                if (now_.draws[i].bounds.Overlaps(box)) Execute(now_.draws[i], now_, true);
        }
        frame_->LimitTo(std::nullopt);
        frame_->RestoreClip(std::nullopt);
    }
    // Not before the last replay, which may still need released textures. last_ is only compared
    // and marked from now on, and none of its draws runs again.
    frame_->DeferReleases(false);
    std::swap(last_, now_);
}

void RetainedFrame::Record(Draw d, std::string_view text) {
    d.clip = frame_->ClipBox();
    // The text is kept as an offset into the list's own string: the caller's view may not outlive
    // the call, and a pointer would go stale when the string grows.
    d.textAt = static_cast<std::uint32_t>(now_.text.size());
    d.textSize = static_cast<std::uint32_t>(text.size());
    now_.text.append(text);
    Hasher h;
    h.Mix(static_cast<std::uint64_t>(d.kind));
    h.Mix(d.texture.id);
    h.Add(d.dest);
    h.Add(d.value);
    h.Add(d.color);
    h.Mix(d.hasSource);
    if (d.hasSource) h.Add(d.source);
    h.Mix(static_cast<std::uint64_t>(d.gradient.kind));
    h.Add(d.gradient.first);
    h.Add(d.gradient.second);
    h.Mix(static_cast<std::uint64_t>(d.font) << 8 | static_cast<std::uint64_t>(d.align));
    h.Add(d.pixelSize);
    for (unsigned char c : text) h.Mix(c);
    if (d.clip) {
        // Each corner goes through uint32 first, so a negative x0 does not spread its sign bits
        // over y0's half.
        h.Mix(static_cast<std::uint32_t>(d.clip->x0) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(d.clip->y0)) << 32);
        h.Mix(static_cast<std::uint32_t>(d.clip->x1) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(d.clip->y1)) << 32);
    }
    d.hash = h.h;
    PixelBox bounds;
    d.partsAt = static_cast<std::uint32_t>(now_.parts.size());
    frame_->MeasureInto(&bounds);
    frame_->MeasurePartsInto(&now_.parts);
    // A dry run through the same code that draws, so the bounds match what the replay will touch.
    // The clip in force is the one d.clip was just read from, so none is restored.
    Execute(d, now_, false);
    frame_->MeasureInto(nullptr);
    frame_->MeasurePartsInto(nullptr);
    d.bounds = bounds;
    d.partsSize = static_cast<std::uint32_t>(now_.parts.size()) - d.partsAt;
    // Has to come after measuring is switched off, or it would change no pixel.
    if (atOnce_) Execute(d, now_, false);
    now_.draws.push_back(d);
}

// Turns a record back into the renderer call it came from. The value field is the turn of a
// texture, the width of a line or the radius of a halo. The list must be the one the draw was
// recorded in, as its text is found there.
void RetainedFrame::Execute(const Draw& d, const List& list, bool withClip) {
    if (withClip) frame_->RestoreClip(d.clip);
    switch (d.kind) {
        case Kind::Texture: {
            DrawOptions o;
            o.rotationDegrees = d.value;
            o.tint = d.color;
            if (d.hasSource) o.source = d.source;
            o.gradient = d.gradient;
            frame_->DrawTexture(d.texture, d.dest, o);
            break;
        }
        case Kind::Fill: frame_->FillRect(d.dest, d.color); break;
        // A line keeps its two end points in dest, the second one in w and h.
        case Kind::Line: frame_->DrawLine({d.dest.x, d.dest.y}, {d.dest.w, d.dest.h}, d.value, d.color); break;
        case Kind::Text:
        case Kind::Halo: {
            TextStyle style;
            style.font = d.font;
            style.pixelSize = d.pixelSize;
            style.color = d.color;
            style.align = d.align;
            style.gradient = d.gradient;
            const std::string_view text = std::string_view(list.text).substr(d.textAt, d.textSize);
            if (d.kind == Kind::Text) frame_->DrawText(text, {d.dest.x, d.dest.y}, style);
            else frame_->DrawTextHalo(text, {d.dest.x, d.dest.y}, style, d.value);
            break;
        }
        case Kind::Clear: frame_->Clear(d.color); break;
    }
}

bool RetainedFrame::Hides(const Draw& d, const PixelBox& box) const {
    if (d.kind == Kind::Clear) return true;  // it ignores the clip
    // The clip must hold the whole box, or what lies under the rest of it would still show.
    if (d.kind != Kind::Texture || (d.clip && d.clip->Intersect(box) != box)) return false;
    DrawOptions o;
    o.rotationDegrees = d.value;
    o.tint = d.color;
    o.gradient = d.gradient;
    return frame_->Replaces(d.texture, d.dest, o, box);
}

bool RetainedFrame::Same(const Draw& a, const List& la, const Draw& b, const List& lb) const {
    // A source that is not set is left out, as its fields mean nothing then. Equal texts can lie
    // at different offsets in the two frames, so the characters are compared and the offsets are
    // not.
    return a.hash == b.hash && a.kind == b.kind && a.texture == b.texture && a.dest == b.dest && a.value == b.value &&
           a.color == b.color && a.hasSource == b.hasSource && (!a.hasSource || a.source == b.source) &&
           a.gradient == b.gradient && a.font == b.font && a.pixelSize == b.pixelSize && a.align == b.align &&
           a.clip == b.clip &&
           std::string_view(la.text).substr(a.textAt, a.textSize) == std::string_view(lb.text).substr(b.textAt, b.textSize);
}

void RetainedFrame::Mark(const PixelBox& box) {
    // Draws may reach past the screen, and tiles outside it have no entry in tiles_.
    const PixelBox b = box.Intersect({0, 0, now_.width, now_.height});
    if (b.Empty()) return;
    // The box is half-open, so its last pixel is at x1 - 1: columns 0 to 31 (x1 = 32) mark tile 0
    // alone, while x0 = 30 and x1 = 33 mark tiles 0 and 1.
    for (int ty = b.y0 / TILE; ty <= (b.y1 - 1) / TILE; ++ty)
        for (int tx = b.x0 / TILE; tx <= (b.x1 - 1) / TILE; ++tx)
            tiles_[static_cast<std::size_t>(ty) * tilesX_ + tx] = 1;
}

void RetainedFrame::Mark(const Draw& d, const List& list) {
    // Without parts the bounds stand for the draw; a draw that changes nothing has empty bounds
    // and marks nothing.
    if (d.partsSize == 0) {
        Mark(d.bounds);
        return;
    }
    for (std::uint32_t i = 0; i < d.partsSize; ++i) Mark(list.parts[d.partsAt + i]);
}

// A pixel outside every marked draw is covered by the same draws in the same order in both
// frames, so only marked areas can differ.
void RetainedFrame::MarkChanges() {
    // Rounded up, so a width of 100 gives four tiles, the last covering four pixels.
    tilesX_ = (now_.width + TILE - 1) / TILE;
    tilesY_ = (now_.height + TILE - 1) / TILE;
    tiles_.assign(static_cast<std::size_t>(tilesX_) * tilesY_, 0);
    // A different size or clear colour can change pixels that no draw touches, so comparing draws
    // would not be enough.
    if (atOnce_ || wholeThis_ || now_.width != last_.width || now_.height != last_.height ||
        !(now_.clear == last_.clear)) {
        Mark({0, 0, now_.width, now_.height});
        return;
    }
    const auto& a = last_.draws;
    const auto& b = now_.draws;
    // p counts the equal draws at the start and s those at the end. The end count stops short of
    // p, so no draw is counted twice: going from A A to A gives p = 1, s = 0 and one draw removed.
    std::size_t p = 0, s = 0;
    while (p < a.size() && p < b.size() && Same(a[p], last_, b[p], now_)) ++p;
    while (s < a.size() - p && s < b.size() - p && Same(a[a.size() - 1 - s], last_, b[b.size() - 1 - s], now_)) ++s;
    const std::size_t na = a.size() - p - s, nb = b.size() - p - s;
    const auto markA = [&](std::size_t i) { Mark(a[p + i], last_); };
    const auto markB = [&](std::size_t j) { Mark(b[p + j], now_); };
    // When this fails it has marked nothing, and the draws are then paired by position. Both sides
    // of an unequal pair are marked, since the old draw's area must be uncovered and the new one's
    // drawn.
    if (Match(p, na, nb)) return;
    for (std::size_t i = 0; i < na; ++i)
        if (i >= nb || !Same(a[p + i], last_, b[p + i], now_)) markA(i);
    for (std::size_t j = 0; j < nb; ++j)
        if (j >= na || !Same(a[p + j], last_, b[p + j], now_)) markB(j);
}

// The fewest draws taken out of and put into the last frame's middle to make this frame's
// (Myers' walk over the edit graph), each of them marked; false when that takes more than
// MAX_EDITS.
bool RetainedFrame::Match(std::size_t p, std::size_t na, std::size_t nb) {
    const auto& a = last_.draws;
    const auto& b = now_.draws;
    const int n = static_cast<int>(na), m = static_cast<int>(nb);
    const int maxD = std::min(n + m, MAX_EDITS);
    // Rows are stored end to end. Row d has 2d + 1 entries and starts at d * d, so diagonal -1 of
    // row 2 is at 4 - 1 + 2 = 5. All rows are kept because the walk back reads them.
    std::vector<int>& v = edits_;
    // Row d holds, for each diagonal k in [-d, d], the furthest x reached with d edits.
    const auto at = [&](int d, int k) -> int& { return v[static_cast<std::size_t>(d) * d + k + d]; };
    int found = -1;
    for (int d = 0; d <= maxD && found < 0; ++d) {
        // Grown row by row, so frames that differ little stay cheap. Values left by earlier frames
        // do no harm, as the walk reads only entries it has written itself.
        if (v.size() < static_cast<std::size_t>(d + 1) * (d + 1)) v.resize(static_cast<std::size_t>(d + 1) * (d + 1));
        // Each edit moves one diagonal over, so after d edits only diagonals of d's parity can be
        // reached.
        for (int k = -d; k <= d; k += 2) {
            int x;
            // Coming from diagonal k + 1 puts in a draw of this frame and leaves x; coming from k
            // - 1 takes out one of the last frame's and adds 1 to x. The neighbour that got
            // further wins, and at the ends -d and d there is only one.
            if (d == 0) x = 0;
            else if (k == -d || (k != d && at(d - 1, k - 1) < at(d - 1, k + 1))) x = at(d - 1, k + 1);
            else x = at(d - 1, k - 1) + 1;
            int y = x - k;
            while (x < n && y < m && Same(a[p + x], last_, b[p + y], now_)) {
                ++x;
                ++y;
            }
            at(d, k) = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    if (found < 0) return false;
    int x = n, y = m;
    // Goes back from the end, undoing one edit per row; the choice must be the same test as above,
    // or it would follow another path. Going from A B to B C takes two edits: C is marked as put
    // in, then A as taken out, and B stays unmarked.
    for (int d = found; d > 0; --d) {
        const int k = x - y;
        const bool down = k == -d || (k != d && at(d - 1, k - 1) < at(d - 1, k + 1));
        const int pk = down ? k + 1 : k - 1;
        const int px = at(d - 1, pk), py = px - pk;
        if (down) Mark(b[p + py], now_);
        else Mark(a[p + px], last_);
        x = px;
        y = py;
    }
    return true;
}

// Marked tiles as boxes: runs along each row of tiles, a run joined to the box above it when
// that box spans the same columns.
void RetainedFrame::CollectChanged() {
    changed_.clear();
    for (int ty = 0; ty < tilesY_; ++ty) {
        const std::uint8_t* row = tiles_.data() + static_cast<std::size_t>(ty) * tilesX_;
        for (int tx = 0; tx < tilesX_;) {
            if (!row[tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < tilesX_ && row[end]) ++end;
            // The last tile of a row or column can stick out past the screen, so the box is cut
            // off there.
            const PixelBox box{tx * TILE, ty * TILE, std::min(end * TILE, now_.width),
                               std::min((ty + 1) * TILE, now_.height)};
            // Only a box with the same columns that ends right here may grow, so boxes stay
            // rectangles and never overlap. Tiles 1 and 2 marked in rows 0 and 1 become a single
            // box, columns 32 to 95 and rows 0 to 63.
            auto above = std::find_if(changed_.begin(), changed_.end(), [&](const PixelBox& c) {
                return c.x0 == box.x0 && c.x1 == box.x1 && c.y1 == box.y0;
            });
            if (above != changed_.end()) above->y1 = box.y1;
            else changed_.push_back(box);
            tx = end;
        }
    }
}

// The screen is needed as it stands mid-frame: what was recorded is drawn now, and the rest
// of the frame as it comes.
void RetainedFrame::DrawAtOnce() {
    if (atOnce_) return;
    atOnce_ = true;
    // The replay sets each draw's own clip, so the caller's stack is saved and put back for its
    // later pops.
    const std::vector<PixelBox> clips = frame_->ClipStack();
    frame_->LimitTo(std::nullopt);
    frame_->RestoreClip(std::nullopt);
    // Until now the screen has held the last frame, so it is cleared before this frame's draws go
    // on it.
    frame_->Clear(now_.clear);
    for (const Draw& d : now_.draws) Execute(d, now_, true);
    frame_->SetClipStack(clips);
}

void RetainedFrame::DrawTexture(TextureHandle texture, const RectF& dest, const DrawOptions& options) {
    if (!Recording()) {
        // The record knows nothing of a draw made straight onto the screen, so the next frame
        // cannot rely on comparing lists. The other draw methods do the same.
        if (onScreen_) wholeNext_ = true;
        frame_->DrawTexture(texture, dest, options);
        return;
    }
    Draw d;
    d.kind = Kind::Texture;
    d.texture = texture;
    d.dest = dest;
    d.value = options.rotationDegrees;
    d.color = options.tint;
    d.hasSource = options.source.has_value();
    if (options.source) d.source = *options.source;
    d.gradient = options.gradient;
    Record(d);
}

void RetainedFrame::FillRect(const RectF& rect, Color color) {
    if (!Recording()) {
        if (onScreen_) wholeNext_ = true;
        frame_->FillRect(rect, color);
        return;
    }
    Draw d;
    d.kind = Kind::Fill;
    d.dest = rect;
    d.color = color;
    Record(d);
}

void RetainedFrame::DrawLine(PointF a, PointF b, float width, Color color) {
    if (!Recording()) {
        if (onScreen_) wholeNext_ = true;
        frame_->DrawLine(a, b, width, color);
        return;
    }
    Draw d;
    d.kind = Kind::Line;
    // Packed as two points, the way Execute unpacks them.
    d.dest = {a.x, a.y, b.x, b.y};
    d.value = width;
    d.color = color;
    Record(d);
}

void RetainedFrame::DrawText(std::string_view utf8, PointF position, const TextStyle& style) {
    if (!Recording()) {
        if (onScreen_) wholeNext_ = true;
        frame_->DrawText(utf8, position, style);
        return;
    }
    Draw d;
    d.kind = Kind::Text;
    d.dest = {position.x, position.y, 0, 0};
    d.color = style.color;
    d.gradient = style.gradient;
    d.font = style.font;
    d.pixelSize = style.pixelSize;
    d.align = style.align;
    Record(d, utf8);
}

void RetainedFrame::DrawTextHalo(std::string_view utf8, PointF position, const TextStyle& style, float radius) {
    if (!Recording()) {
        if (onScreen_) wholeNext_ = true;
        frame_->DrawTextHalo(utf8, position, style, radius);
        return;
    }
    Draw d;
    d.kind = Kind::Halo;
    d.dest = {position.x, position.y, 0, 0};
    // Hashed and compared like the other fields, so a new radius alone counts as a change.
    d.value = radius;
    d.color = style.color;
    d.gradient = style.gradient;
    d.font = style.font;
    d.pixelSize = style.pixelSize;
    d.align = style.align;
    Record(d, utf8);
}

void RetainedFrame::Clear(Color color) {
    if (!Recording()) {
        if (onScreen_) wholeNext_ = true;
        frame_->Clear(color);
        return;
    }
    Draw d;
    // Listed like any other draw, but since it hides everything before it, the replay can start
    // from it.
    d.kind = Kind::Clear;
    d.color = color;
    Record(d);
}

void RetainedFrame::SetRenderTarget(TextureHandle target) {
    if (target) {
        // Must come before the switch, as it draws on the current target. It also lets recorded
        // draws of this texture use the pixels it holds now, before they are overwritten.
        if (Recording()) DrawAtOnce();
        // Its pixels change under the same handle, so draws of it cannot be compared.
        wholeNext_ = true;
    }
    onScreen_ = !target;
    frame_->SetRenderTarget(target);
}

PixelBuffer RetainedFrame::ReadPixels() {
    // The frame's draws so far exist only as records, so they are drawn before the pixels are
    // read.
    if (Recording()) DrawAtOnce();
    return frame_->ReadPixels();
}

}  // namespace lexiloop
