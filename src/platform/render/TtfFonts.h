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

    std::map<std::tuple<bool, FontStyle, int>, TTF_Font*> fonts_;  // (fallback?, style, size); null: none opens
    std::unordered_map<std::uint64_t, Glyph> glyphs_;  // by style, snapped size and code point
    std::set<std::string> unopenable_;
    bool ttfReady_ = false;
};

}  // namespace lexiloop
