#pragma once
// Measures, on the frame a player sees, how well each element of the screen stands out from what
// is drawn around it, as the WCAG contrast ratio. The elements are found in the scene, not named:
// every text (UI and world), every icon (a picture smaller than the screen) and every board tile
// that is drawn now. Plates and chips are not measured themselves: they are what text and icons
// stand on.
//
// How: each element is drawn alone on black and on white, which gives its coverage and colour in
// every pixel. What lies behind it is the frame drawn without its class (texts; icons and texts;
// tiles, icons and texts), so neighbours of its own kind do not count as its background. The
// element's colour is the median luminance of its solid pixels (for a tile or an icon, of its
// body or of its outline, whichever stands out more); its surround is a round ring
// right outside it, as wide as a letter's stroke (8% of the font size) or 6% of a tile's or an
// icon's smaller side, seen as the player sees it (a text's own shadow and halo included). The
// ratio reported is the one that 90% of the ring meets, so a figure half over a white cloud
// fails even if the rest of it stands on sky.
#include <string>
#include <vector>

namespace lexiloop {

class Game;

namespace testing {

struct ContrastReading {
    enum class Kind { Text, Icon, Tile };
    Kind kind;
    std::string what;  // the node's path, and a text's words
    double ratio = 0;
    // The least a player needs to read it: 4.5 for text, 3 for tiles and icons.
    double Needed() const { return kind == Kind::Text ? 4.5 : 3.0; }
};

const char* KindName(ContrastReading::Kind kind);

// WCAG relative luminance of an 8-bit sRGB colour, and the ratio of two luminances (1 to 21).
double RelativeLuminance(int r, int g, int b);
double ContrastRatio(double luminanceA, double luminanceB);

// Every element drawn on the game's screen now, read against its surround. The game must draw
// off screen (a window size) and show no popup over what is measured.
std::vector<ContrastReading> MeasureContrast(Game& game);

}  // namespace testing
}  // namespace lexiloop
