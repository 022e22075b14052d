#pragma once
// The description of one background picture: a sky, lights in it and layers of land drawn back
// to front. Plain data, so the catalogue reads like a list of paintings.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lexiloop::art {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// "#rrggbb"
Rgb Hex(const std::string& hex);
Rgb Mix(Rgb a, Rgb b, double t);

enum class Ground { Hills, Mountains, Dunes, Mesas, Sea, Lake, Volcano, Island };
enum class Decor { None, Pines, RoundTrees, Palms, Lavender, Grass, Lighthouse };

struct Layer {
  Ground ground = Ground::Hills;
  double baseY = 0.6;      // average ridge height, as a fraction of the picture's height
  double amplitude = 0.05; // how far the ridge rises above baseY, same unit
  Rgb top, bottom;         // vertical fill
  std::uint64_t seed = 1;
  int peaks = 3;
  double jag = 1.0;        // roughness of mountain ridges
  double shade = 0.22;     // darkness of the faces turned from the light
  double rim = 0.25;       // light line along the ridge
  double snowLine = -1;    // fraction of height; snow above it (mountains)
  double mist = 0;         // haze that rises behind this layer
  Rgb mistColour{1, 1, 1};
  double x0 = 0, x1 = 1;   // horizontal extent (islands, volcano)
  Decor decor = Decor::None;
  Rgb decorColour;
  std::vector<Rgb> decorPalette;
  double decorSize = 0.05; // tree height, fraction of height
  double decorSpacing = 0.04;
  double decorCover = 1.0; // share of the ridge that carries decor
  bool lava = false;       // glowing crater and streams (volcano), in decorColour
};

struct Light {
  bool on = false;
  double x = 0.5, y = 0.2, r = 0.05; // centre and radius as fractions of width / height / width
  Rgb core{1, 1, 0.9}, glow{1, 0.9, 0.6};
  double glowSize = 4;   // glow radius in disc radii
  double glowAlpha = 0.6;
  bool moon = false;
  double crescent = 0;   // 0 full moon, else the shadow's offset in radii
};

struct Clouds {
  int count = 0;
  double yMin = 0.08, yMax = 0.35;
  double sizeMin = 0.18, sizeMax = 0.35; // width as a fraction of the picture's width
  Rgb light{1, 1, 1}, shade{0.85, 0.88, 0.95};
  double alpha = 0.9;
  std::uint64_t seed = 7;
};

struct Stars {
  int count = 0;
  double yMax = 0.55;
  double brightness = 1;
  bool milkyWay = false;
  std::uint64_t seed = 11;
};

struct Aurora {
  bool on = false;
  Rgb low{0.3, 1, 0.6}, high{0.5, 0.3, 0.9};
  double y = 0.35, height = 0.2;
  std::uint64_t seed = 13;
};

struct Scene {
  std::vector<std::pair<double, Rgb>> sky; // gradient stops, top (0) to horizon
  Light sun, moon;
  Stars stars;
  Aurora aurora;
  Clouds clouds, lowClouds;
  std::vector<Layer> layers;
  int petals = 0;
  Rgb petalColour{1, 0.75, 0.85};
  int fireflies = 0;
  Rgb fireflyColour{1, 0.95, 0.5};
  int balloons = 0;
  int smoke = 0;            // puffs rising from (smokeX, smokeY), drawn behind the land
  double smokeX = 0.5, smokeY = 0.5;
  int birds = 0;
  Rgb birdColour{0.2, 0.2, 0.3};
  double vignette = 0.15;
  Rgb vignetteColour{0, 0, 0.05};
  std::uint64_t seed = 1;
};

}  // namespace lexiloop::art
