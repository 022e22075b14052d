#pragma once
// Opens the game's fonts through SDL_ttf (no display needed) and measures text with them. Sizes
// are snapped to a small ladder so animated sizes reuse a few opened fonts; glyphs are drawn at
// the snapped size and scaled by Scale(). Owns every TTF_Font it opened.

#include <map>
#include <string>
#include <tuple>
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
    // nullptr when the style has no font on this machine.
    TTF_Font* Font(FontStyle style, int snappedSize);
    // The font that draws `cp`: the main one, or the fallback face when only that has the glyph.
    TTF_Font* FontFor(FontStyle style, int snappedSize, char32_t cp);

private:
    FontLibrary library_;
    FixedTextMetrics fallback_;
    TTF_Font* Open(const std::string& path, bool fallback, FontStyle style, int snappedSize);

    std::map<std::tuple<bool, FontStyle, int>, TTF_Font*> fonts_;  // (fallback?, style, size)
    bool ttfReady_ = false;
};

}  // namespace lexiloop
