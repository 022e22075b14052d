#pragma once
// Opens the game's fonts through SDL_ttf (no display needed) and measures text with them. Sizes
// are snapped to a small ladder so animated sizes reuse a few opened fonts; glyphs are drawn at
// the snapped size and scaled by Scale(). Owns every TTF_Font it opened.

#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <string>
#include <utility>

#include "platform/render/FixedTextMetrics.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/ITextMetrics.h"

typedef struct _TTF_Font TTF_Font;

namespace lexiloop {

class TtfFonts : public ITextMetrics {
public:
    explicit TtfFonts(FontLibrary library = FontLibrary());
    ~TtfFonts() override;
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    std::vector<float> Advances(FontStyle style, float pixelSize, std::string_view utf8) override;
    float LineHeight(FontStyle style, float pixelSize) override;
    float Ascent(FontStyle style, float pixelSize) override;

    // The size a font is opened at for a wanted pixel size.
    static int SnapSize(float pixelSize);
    // The chosen face, or the first packaged one that opens when the chosen file cannot be
    // opened; nullptr when none can.
    TTF_Font* Font(FontStyle style, int snappedSize);
    // The font that draws `cp`: the main one, or the fallback face when only that has the glyph.
    TTF_Font* FontFor(FontStyle style, int snappedSize, char32_t cp);

    // A font opened or asked for counts as used in the frame last given here.
    void SetFrame(std::uint64_t frame) { frame_ = frame; }
    // Closes the fonts last used more than `frames` frames ago (an animated size passed
    // through, a screen long gone); each opened font holds its face's tables. Pointers from
    // Font and FontFor are good until then. How many it closed.
    int CloseUnused(std::uint64_t frames);

private:
    FontLibrary library_;
    FixedTextMetrics fallback_;
    // Opens without caching; a file that fails is reported once and not tried again.
    TTF_Font* Open(const std::string& path, int snappedSize);

    struct Glyph {
        TTF_Font* font;
        int advance;
    };
    // Every text is measured again each time a frame is drawn or checked for change; asking
    // SDL_ttf reloads and hints the glyph whenever its small cache has let it go.
    const Glyph& GlyphFor(FontStyle style, int snappedSize, char32_t cp);

    struct Opened {
        TTF_Font* font = nullptr;  // null: none opens
        std::uint64_t usedAt = 0;
    };
    std::map<std::tuple<bool, FontStyle, int>, Opened> fonts_;  // by (fallback?, style, size)
    std::uint64_t frame_ = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;  // by style, snapped size and code point
    std::set<std::string> unopenable_;
    bool ttfReady_ = false;
};

}  // namespace lexiloop
