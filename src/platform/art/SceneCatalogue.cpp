/*
 * Turns a folder name and an id into a Scene: a description of sky, lights, clouds, ground layers
 * and extras, with no painting done here. Small helpers fill in the structs, one function per
 * picture composes them, and a table built on first use maps each known pair to its function. For
 * runs the matching function, so each call builds a fresh Scene. A pair outside the table borrows
 * a recipe picked by its id and shifts the seeds, so the same id gives the same scene again.
 */
#include "platform/art/SceneCatalogue.h"

#include <functional>
#include <map>

namespace lexiloop::art {
namespace {

using Stops = std::vector<std::pair<double, Rgb>>;

// Fills in the basics of one band of ground and leaves all other Layer fields at their defaults,
// so peaks, shade, snow, mist and decor are set by the caller afterwards. The layers of a scene
// each get a seed of their own, so two bands of the same kind do not share their random choices.
Layer Land(Ground ground, double baseY, double amplitude, const char* top, const char* bottom, std::uint64_t seed) {
  Layer l;
  l.ground = ground;
  l.baseY = baseY;
  l.amplitude = amplitude;
  l.top = Hex(top);
  l.bottom = Hex(bottom);
  l.seed = seed;
  return l;
}

// Works on the caller's layer in place and returns it, so the result may be ignored. It overwrites
// decorColour but leaves decorPalette alone: a palette may be set before or after this call, a
// hand-set decorColour only after.
Layer& Trees(Layer& l, Decor decor, const char* colour, double size, double spacing, double cover = 1.0) {
  l.decor = decor;
  l.decorColour = Hex(colour);
  l.decorSize = size;
  l.decorSpacing = spacing;
  l.decorCover = cover;
  return l;
}

// Also changes the layer in place; an amount of 0 still records the colour, but with no strength.
Layer& Mist(Layer& l, double amount, const char* colour) {
  l.mist = amount;
  l.mistColour = Hex(colour);
  return l;
}

// Turns the light on as well as describing it; a scene that does not assign a sun or a moon keeps
// the default Light.
Light Sun(double x, double y, double r, const char* core, const char* glow, double glowSize = 5, double glowAlpha = 0.6) {
  Light s;
  s.on = true;
  s.x = x;
  s.y = y;
  s.r = r;
  s.core = Hex(core);
  s.glow = Hex(glow);
  s.glowSize = glowSize;
  s.glowAlpha = glowAlpha;
  return s;
}

// Goes through Sun for the shared fields and then marks the light as a moon. The glow size 5 and
// strength 0.28 are fixed here, so a scene that wants another glow sets it on the result. A
// crescent of 0 is a full disc.
Light Moon(double x, double y, double r, double crescent = 0) {
  Light m = Sun(x, y, r, "#fff8e1", "#cfd8ff", 5, 0.28);
  m.moon = true;
  m.crescent = crescent;
  return m;
}

// The y pair bounds where the clouds lie and the last two arguments bound their size; keep each
// minimum below its maximum.
Clouds Cloudy(int count, double yMin, double yMax, const char* light, const char* shade, double alpha, std::uint64_t seed,
              double sizeMin = 0.2, double sizeMax = 0.38) {
  Clouds c;
  c.count = count;
  c.yMin = yMin;
  c.yMax = yMax;
  c.light = Hex(light);
  c.shade = Hex(shade);
  c.alpha = alpha;
  c.seed = seed;
  c.sizeMin = sizeMin;
  c.sizeMax = sizeMax;
  return c;
}

// Stops are listed in ascending position. They start at 0 and end between 0.55 and 0.64, about
// where the farthest ground has its base line, because land or water takes over from there.
Stops Sky(std::initializer_list<std::pair<double, const char*>> stops) {
  Stops out;
  for (const auto& [at, hex] : stops) out.push_back({at, Hex(hex)});
  return out;
}

// Light level sets: daytime scenes in the set's colours.

// 101: dawn over rolling hills.
Scene Dawn() {
  Scene s;
  s.sky = Sky({{0, "#6f8fd8"}, {0.28, "#b7a4d9"}, {0.46, "#ffc69a"}, {0.58, "#ffd98a"}});
  // The sun's centre at y 0.54 is 0.06 from the far hills' base line at 0.6, a distance equal to
  // their amplitude. Move the two together, or the sun no longer rises at the horizon.
  s.sun = Sun(0.62, 0.54, 0.11, "#fff6d5", "#ffb25e", 6, 0.75);
  s.clouds = Cloudy(4, 0.1, 0.3, "#fff1e6", "#f4b6a8", 0.75, 3);
  s.birds = 5;
  s.birdColour = Hex("#6b4a6e");
  Layer far = Land(Ground::Hills, 0.6, 0.06, "#e7a58e", "#d98f86", 11);
  Mist(far, 0.3, "#ffd9b0");
  Layer mid = Land(Ground::Hills, 0.67, 0.07, "#d77f6f", "#b95e61", 12);
  Mist(mid, 0.25, "#ffcfa6");
  Trees(mid, Decor::RoundTrees, "#9b4f5a", 0.035, 0.05, 0.45);
  Layer near = Land(Ground::Hills, 0.78, 0.08, "#a8505c", "#7a3550", 13);
  Trees(near, Decor::RoundTrees, "#7d3a52", 0.06, 0.07, 0.5);
  Layer front = Land(Ground::Hills, 0.9, 0.06, "#6e2f4a", "#4a1f3c", 14);
  Trees(front, Decor::Grass, "#5a2543", 0.02, 0.02, 0.8);
  // The list copies the layers, so a Mist, Trees or field change made to far or near after this
  // line would only alter a local and never reach the scene.
  s.layers = {far, mid, near, front};
  s.vignette = 0.12;
  // In each recipe here the scene's own seed equals the id it has in the table, which makes it
  // easy to trace a picture back to its function.
  s.seed = 101;
  return s;
}

// 102: spring meadow under a clear sky.
Scene Spring() {
  Scene s;
  s.sky = Sky({{0, "#5cb8f5"}, {0.35, "#9ad8fb"}, {0.6, "#e4f7ff"}});
  s.sun = Sun(0.2, 0.1, 0.07, "#fffbe0", "#fff1a8", 5, 0.55);
  s.clouds = Cloudy(5, 0.14, 0.42, "#ffffff", "#d9ecf7", 0.95, 21);
  s.birds = 3;
  Layer far = Land(Ground::Hills, 0.62, 0.06, "#b6dd8a", "#98cc70", 31);
  // Haze weakens toward the viewer, 0.4 here, 0.25 on the middle hills and none in front, which
  // gives the flat bands their depth.
  Mist(far, 0.4, "#eefaff");
  Trees(far, Decor::RoundTrees, "#86bd5c", 0.025, 0.03, 0.5);
  Layer mid = Land(Ground::Hills, 0.7, 0.07, "#8fd05a", "#62b045", 32);
  Mist(mid, 0.25, "#f2fff0");
  // The first entry repeats the colour handed to Trees below, as in the other scenes that set a
  // palette, so change the two together.
  mid.decorPalette = {Hex("#4f9e3c"), Hex("#6ab34a"), Hex("#3f8d3a")};
  Trees(mid, Decor::RoundTrees, "#4f9e3c", 0.045, 0.045, 0.55);
  Layer near = Land(Ground::Hills, 0.82, 0.07, "#5fb548", "#3d9140", 33);
  near.decorPalette = {Hex("#2f7d35"), Hex("#3c8f3a"), Hex("#5aa83f")};
  Trees(near, Decor::RoundTrees, "#2f7d35", 0.075, 0.09, 0.45);
  Layer front = Land(Ground::Hills, 0.93, 0.05, "#3e9a42", "#2a7436", 34);
  Trees(front, Decor::Grass, "#2b7a32", 0.025, 0.02, 0.9);
  s.layers = {far, mid, near, front};
  s.petals = 26;
  s.petalColour = Hex("#fff7a8");
  s.vignette = 0.08;
  s.seed = 102;
  return s;
}

// 103: snowy peaks over a clear mountain lake.
Scene MountainLake() {
  Scene s;
  s.sky = Sky({{0, "#3f8ff0"}, {0.3, "#78b6f7"}, {0.55, "#d3ecff"}});
  s.clouds = Cloudy(3, 0.12, 0.3, "#ffffff", "#dbe9fb", 0.9, 41);
  Layer far = Land(Ground::Mountains, 0.58, 0.17, "#9cb8e6", "#7f9fd6", 51);
  // The snow line falls about halfway up the range: the base is 0.58 and the amplitude 0.17, so
  // the peaks reach toward 0.41, and 0.49 lies between the two.
  far.snowLine = 0.49;
  far.peaks = 3;
  Layer mid = Land(Ground::Mountains, 0.62, 0.09, "#5f86c8", "#4a70b2", 52);
  mid.peaks = 4;
  Mist(mid, 0.35, "#e3f1ff");
  Trees(mid, Decor::Pines, "#3f64a4", 0.035, 0.018, 0.55);
  // Water is flat, hence the amplitude of 0. The lake starts at 0.64 and the shore has its base at
  // 0.86, which leaves a strip of about 0.22 for it to show.
  Layer lake = Land(Ground::Lake, 0.64, 0, "#a9d6ff", "#3f7cc6", 53);
  Layer shore = Land(Ground::Hills, 0.86, 0.06, "#3b6fa8", "#244f86", 54);
  Trees(shore, Decor::Pines, "#22497d", 0.11, 0.035, 0.55);
  Layer front = Land(Ground::Hills, 0.96, 0.04, "#1f4677", "#163660", 55);
  Trees(front, Decor::Grass, "#1b3e6c", 0.025, 0.02, 0.9);
  s.layers = {far, mid, lake, shore, front};
  s.vignette = 0.1;
  s.seed = 103;
  return s;
}

// 104: lavender fields at a lilac evening.
Scene Lavender() {
  Scene s;
  s.sky = Sky({{0, "#8f86e8"}, {0.3, "#b9a7f2"}, {0.5, "#f3c6e4"}, {0.6, "#ffe2d2"}});
  s.sun = Sun(0.35, 0.55, 0.06, "#fff3e6", "#ffc7c7", 6, 0.6);
  s.clouds = Cloudy(4, 0.1, 0.32, "#fbefff", "#d6c0f2", 0.8, 61, 0.18, 0.32);
  Layer far = Land(Ground::Hills, 0.6, 0.045, "#c5a4e0", "#b192d6", 71);
  Mist(far, 0.35, "#ffe6f0");
  Trees(far, Decor::RoundTrees, "#a383cf", 0.02, 0.03, 0.45);
  Layer mid = Land(Ground::Hills, 0.64, 0.04, "#a58ad6", "#8f73c8", 72);
  Trees(mid, Decor::RoundTrees, "#7b5fb8", 0.04, 0.06, 0.45);
  Layer field = Land(Ground::Hills, 0.68, 0.015, "#9c86cf", "#6a4aa8", 73);
  field.shade = 0;
  Trees(field, Decor::Lavender, "#7a4ccb", 0, 0);
  // Trees has just written its own colour into decorColour, so this line has to follow that call;
  // placed before it, the field would end up with the colour passed there.
  field.decorColour = Hex("#8a55d6");
  s.layers = {far, mid, field};
  s.birds = 4;
  s.birdColour = Hex("#5b4a8a");
  s.vignette = 0.12;
  s.seed = 104;
  return s;
}

// 105: coral sunset over the sea, a lighthouse on the cape.
Scene CoralSea() {
  Scene s;
  s.sky = Sky({{0, "#7a6fd0"}, {0.25, "#d98bb8"}, {0.45, "#ff9e8a"}, {0.6, "#ffd29a"}});
  s.sun = Sun(0.55, 0.575, 0.1, "#fff4d6", "#ff9a6e", 6, 0.7);
  s.clouds = Cloudy(4, 0.08, 0.3, "#ffd6d0", "#e0899e", 0.7, 81, 0.25, 0.45);
  Layer sea = Land(Ground::Sea, 0.62, 0, "#f2a08f", "#6c3f86", 91);
  Layer cape = Land(Ground::Island, 0.66, 0.1, "#7a3f6f", "#5a2c5c", 92);
  // Starting below 0 and ending at 0.42 lets the cape run off the left edge. The rocks run off the
  // right from 0.8, and the gap between them keeps the sun at 0.55 over open water.
  cape.x0 = -0.2;
  cape.x1 = 0.42;
  Trees(cape, Decor::Lighthouse, "#ffffff", 0.085, 0);
  Layer rocks = Land(Ground::Island, 0.64, 0.02, "#8a4a76", "#6b3762", 93);
  rocks.x0 = 0.8;
  rocks.x1 = 1.1;
  Layer beach = Land(Ground::Hills, 0.93, 0.04, "#5a2c5c", "#3e1d46", 94);
  Trees(beach, Decor::Grass, "#4a2450", 0.03, 0.02, 0.7);
  s.layers = {sea, cape, rocks, beach};
  s.birds = 6;
  s.birdColour = Hex("#5a3060");
  s.vignette = 0.12;
  s.seed = 105;
  return s;
}

// 106: tropical lagoon with palm islands.
Scene Lagoon() {
  Scene s;
  s.sky = Sky({{0, "#2fb3f0"}, {0.35, "#7fd8fb"}, {0.58, "#e2fbff"}});
  s.sun = Sun(0.78, 0.1, 0.065, "#ffffff", "#fff3b8", 5, 0.6);
  s.clouds = Cloudy(5, 0.16, 0.5, "#ffffff", "#cdeef8", 0.95, 101, 0.18, 0.34);
  Layer sea = Land(Ground::Sea, 0.6, 0, "#7fe3de", "#0f8ea8", 111);
  Layer isle = Land(Ground::Island, 0.62, 0.035, "#3e9c6e", "#2f7f5b", 112);
  // This island covers 0.6 to 0.95 and the second 0.05 to 0.3, so open sea stays visible between
  // them.
  isle.x0 = 0.6;
  isle.x1 = 0.95;
  Trees(isle, Decor::Palms, "#256b4c", 0.06, 0.05);
  Layer isle2 = Land(Ground::Island, 0.64, 0.02, "#4aa877", "#3a8d64", 113);
  isle2.x0 = 0.05;
  isle2.x1 = 0.3;
  Trees(isle2, Decor::Palms, "#2e7a55", 0.045, 0.06);
  Layer beach = Land(Ground::Island, 0.93, 0.12, "#ffe6a8", "#f2c879", 114);
  beach.x0 = -0.3;
  beach.x1 = 0.75;
  Trees(beach, Decor::Palms, "#1f6a45", 0.22, 0.16);
  Layer sand = Land(Ground::Hills, 0.97, 0.03, "#f5d48e", "#e8bb6c", 115);
  // HomeTropicSunset recolours these layers by index, 0 for the sea up to 4 for the sand.
  // Reordering, adding or removing one here would send its colours to the wrong layer.
  s.layers = {sea, isle, isle2, beach, sand};
  s.vignette = 0.06;
  s.seed = 106;
  return s;
}

// 107: desert dunes and mesas in warm sand.
Scene Desert() {
  Scene s;
  s.sky = Sky({{0, "#f2a65e"}, {0.3, "#ffc98a"}, {0.58, "#fff0cf"}});
  s.sun = Sun(0.3, 0.16, 0.085, "#fffbea", "#ffe3a6", 5, 0.6);
  s.birds = 2;
  s.birdColour = Hex("#8a5a3a");
  Layer mesas = Land(Ground::Mesas, 0.62, 0.1, "#e39a62", "#cf8050", 121);
  mesas.shade = 0.3;
  // With a strength of 0 the mesas stay clear although they are the farthest layer; the haze
  // begins with the dunes in front of them.
  Mist(mesas, 0.0, "#fff0cf");
  Layer far = Land(Ground::Dunes, 0.66, 0.04, "#f5c27e", "#e8a862", 122);
  Mist(far, 0.35, "#fff0cf");
  far.peaks = 3;
  far.shade = 0.14;
  Layer mid = Land(Ground::Dunes, 0.76, 0.07, "#eeae64", "#dc9148", 123);
  // Nearer dunes have fewer peaks, two against three, and more amplitude, 0.07 and 0.08 against
  // 0.04, so they read as broad and close while the far ones stay low and busy.
  mid.peaks = 2;
  mid.shade = 0.35;
  Layer near = Land(Ground::Dunes, 0.9, 0.08, "#e09a50", "#c67a38", 124);
  near.peaks = 2;
  near.shade = 0.4;
  s.layers = {mesas, far, mid, near};
  s.vignette = 0.1;
  s.vignetteColour = Hex("#5a2a10");
  s.seed = 107;
  return s;
}

// 108: blossom hills in pastel pink.
Scene Blossom() {
  Scene s;
  s.sky = Sky({{0, "#f7a6c8"}, {0.3, "#ffc6dc"}, {0.58, "#fff1f4"}});
  s.sun = Sun(0.72, 0.2, 0.07, "#ffffff", "#ffe0ea", 5, 0.55);
  s.clouds = Cloudy(4, 0.1, 0.38, "#ffffff", "#f9d3e2", 0.9, 131);
  Layer far = Land(Ground::Mountains, 0.6, 0.1, "#e7b3cf", "#d9a0c2", 141);
  far.peaks = 2;
  far.snowLine = 0.53;
  Layer mid = Land(Ground::Hills, 0.68, 0.06, "#b8d98f", "#9fca7c", 142);
  Mist(mid, 0.35, "#fff1f4");
  mid.decorPalette = {Hex("#ff9ec4"), Hex("#ffb8d4"), Hex("#f788b5")};
  Trees(mid, Decor::RoundTrees, "#ff9ec4", 0.045, 0.04, 0.6);
  Layer near = Land(Ground::Hills, 0.82, 0.07, "#8cc46c", "#6aa957", 143);
  near.decorPalette = {Hex("#ff8fbb"), Hex("#ffa8cb"), Hex("#f27aab"), Hex("#ffc2da")};
  Trees(near, Decor::RoundTrees, "#ff8fbb", 0.09, 0.1, 0.55);
  Layer front = Land(Ground::Hills, 0.94, 0.04, "#6bab58", "#4f9148", 144);
  Trees(front, Decor::Grass, "#4a8c45", 0.025, 0.02, 0.9);
  // HomeBlossomValley starts from this scene, replaces entry 0 and reseeds the others, so the
  // distant mountains must stay first.
  s.layers = {far, mid, near, front};
  s.petals = 70;
  s.petalColour = Hex("#ff9ec4");
  s.vignette = 0.06;
  s.seed = 108;
  return s;
}

// Dark level sets: night and dusk scenes.

// 109: midnight mountains under a moon.
Scene Midnight() {
  Scene s;
  s.sky = Sky({{0, "#0b1030"}, {0.3, "#1b2260"}, {0.52, "#3b3a8f"}, {0.62, "#6a57b0"}});
  s.stars.count = 260;
  s.stars.seed = 109;
  // Stars stop at 0.6, the base line of the far mountains, so none are asked for lower down where
  // the ground is.
  s.stars.yMax = 0.6;
  s.moon = Moon(0.76, 0.12, 0.07);
  Layer far = Land(Ground::Mountains, 0.6, 0.14, "#5a5aa8", "#3b3c86", 21);
  far.peaks = 3;
  far.snowLine = 0.5;
  Layer mid = Land(Ground::Mountains, 0.68, 0.11, "#33347a", "#24265e", 22);
  mid.peaks = 4;
  // The mist has the colour of the lowest sky stop, so the ridge seems to dissolve into the sky
  // behind it. Blossom, Desert and LavaNight pair the two colours in the same way; recolour the
  // sky and the mist has to follow.
  Mist(mid, 0.35, "#6a57b0");
  Layer near = Land(Ground::Hills, 0.8, 0.06, "#1d1f52", "#141640", 23);
  Trees(near, Decor::Pines, "#15173f", 0.08, 0.03, 0.7);
  Mist(near, 0.3, "#5b4ea8");
  Layer front = Land(Ground::Hills, 0.92, 0.05, "#0f1133", "#090a22", 24);
  Trees(front, Decor::Pines, "#0c0d2a", 0.13, 0.05, 0.6);
  s.layers = {far, mid, near, front};
  s.fireflies = 14;
  s.vignette = 0.3;
  s.seed = 109;
  return s;
}

// 110: a pine forest at night, misty and full of fireflies.
Scene NightForest() {
  Scene s;
  s.sky = Sky({{0, "#04161a"}, {0.3, "#0a3333"}, {0.52, "#14574c"}, {0.62, "#2e8068"}});
  s.stars.count = 180;
  s.stars.seed = 110;
  s.moon = Moon(0.24, 0.14, 0.055, 0.55);
  Layer far = Land(Ground::Hills, 0.6, 0.05, "#1f6b58", "#185a4b", 151);
  // Spacing stays at about a third of the tree size on each layer, 0.014 for 0.04 here and 0.07
  // for 0.2 in front, so the pines stand equally dense at each depth and read as one forest.
  Trees(far, Decor::Pines, "#1b6152", 0.04, 0.014, 0.9);
  Layer mid = Land(Ground::Hills, 0.68, 0.05, "#134a40", "#0f3d35", 152);
  Mist(mid, 0.35, "#3f9a7e");
  Trees(mid, Decor::Pines, "#11443a", 0.07, 0.022, 0.9);
  Layer near = Land(Ground::Hills, 0.8, 0.05, "#0b2f29", "#08241f", 153);
  Mist(near, 0.3, "#2f8066");
  Trees(near, Decor::Pines, "#0a2a25", 0.12, 0.035, 0.85);
  Layer front = Land(Ground::Hills, 0.93, 0.04, "#051a16", "#03110e", 154);
  Trees(front, Decor::Pines, "#04150f", 0.2, 0.07, 0.6);
  s.layers = {far, mid, near, front};
  s.fireflies = 40;
  s.fireflyColour = Hex("#d8ff8a");
  s.vignette = 0.35;
  s.seed = 110;
  return s;
}

// 111: embers of a sunset behind an autumn wood.
Scene Embers() {
  Scene s;
  s.sky = Sky({{0, "#1c0b26"}, {0.25, "#4a1533"}, {0.45, "#a8333a"}, {0.6, "#ff7a3d"}});
  s.stars.count = 60;
  // The star field ends at 0.25 and the clouds begin at 0.3, which keeps stars out of the bright
  // lower sky.
  s.stars.yMax = 0.25;
  s.stars.seed = 111;
  s.sun = Sun(0.45, 0.6, 0.12, "#ffd9a0", "#ff5a2a", 5, 0.7);
  s.clouds = Cloudy(3, 0.3, 0.45, "#ff9a6a", "#a8333a", 0.5, 161, 0.35, 0.6);
  Layer far = Land(Ground::Hills, 0.62, 0.05, "#8a2a3a", "#6e2033", 171);
  Mist(far, 0.3, "#ff7a3d");
  far.decorPalette = {Hex("#7a2434"), Hex("#8c2f30")};
  Trees(far, Decor::RoundTrees, "#7a2434", 0.03, 0.02, 0.8);
  Layer mid = Land(Ground::Hills, 0.72, 0.05, "#5a1a2c", "#461426", 172);
  Mist(mid, 0.25, "#e0563a");
  mid.decorPalette = {Hex("#5a1a2c"), Hex("#6a1f28"), Hex("#4f1830")};
  Trees(mid, Decor::RoundTrees, "#5a1a2c", 0.06, 0.035, 0.85);
  Layer near = Land(Ground::Hills, 0.86, 0.05, "#351020", "#260b18", 173);
  near.decorPalette = {Hex("#351020"), Hex("#40131f")};
  Trees(near, Decor::RoundTrees, "#351020", 0.12, 0.07, 0.8);
  Layer front = Land(Ground::Hills, 0.96, 0.03, "#1e0812", "#14050c", 174);
  Trees(front, Decor::Grass, "#1e0812", 0.03, 0.02, 0.9);
  s.layers = {far, mid, near, front};
  s.fireflies = 24;
  s.fireflyColour = Hex("#ffb060");
  s.vignette = 0.35;
  s.seed = 111;
  return s;
}

// 112: northern lights over snowy peaks and a still lake.
Scene AuroraLake() {
  Scene s;
  s.sky = Sky({{0, "#030d1f"}, {0.3, "#0a2340"}, {0.55, "#123a55"}, {0.62, "#1f5466"}});
  s.stars.count = 240;
  s.stars.seed = 112;
  // The aurora is the light of this scene: neither a sun nor a moon is set, so both keep their
  // defaults.
  s.aurora.on = true;
  s.aurora.low = Hex("#4dffb0");
  s.aurora.high = Hex("#6a5cff");
  s.aurora.y = 0.36;
  s.aurora.height = 0.22;
  s.aurora.seed = 112;
  Layer far = Land(Ground::Mountains, 0.6, 0.13, "#3a5d7a", "#2b4a66", 181);
  far.snowLine = 0.52;
  far.peaks = 3;
  Layer mid = Land(Ground::Hills, 0.62, 0.03, "#18324a", "#122a40", 182);
  Trees(mid, Decor::Pines, "#112a3f", 0.045, 0.016, 0.85);
  Layer lake = Land(Ground::Lake, 0.635, 0, "#2a6a80", "#0a2238", 183);
  Layer shore = Land(Ground::Hills, 0.88, 0.05, "#0c1d2e", "#081522", 184);
  Trees(shore, Decor::Pines, "#0a1828", 0.14, 0.05, 0.65);
  s.layers = {far, mid, lake, shore};
  s.vignette = 0.3;
  s.seed = 112;
  return s;
}

// 113: moonlit deep sea.
Scene DeepSea() {
  Scene s;
  s.sky = Sky({{0, "#020a24"}, {0.3, "#071d4f"}, {0.52, "#123f80"}, {0.6, "#2a5f9c"}});
  s.stars.count = 220;
  s.stars.seed = 113;
  s.moon = Moon(0.5, 0.2, 0.085);
  // Moon takes no glow arguments, so the wider and stronger halo is set here, after the call that
  // would otherwise overwrite it.
  s.moon.glowSize = 6;
  s.moon.glowAlpha = 0.32;
  s.clouds = Cloudy(3, 0.3, 0.45, "#3a5a94", "#1d3a70", 0.45, 191, 0.3, 0.5);
  Layer sea = Land(Ground::Sea, 0.6, 0, "#2d5f9a", "#031433", 201);
  Layer isle = Land(Ground::Island, 0.605, 0.035, "#0d2850", "#0a2044", 202);
  // The islands keep to the sides, this one from 0.66 past the right edge and the other up to 0.22
  // from the left, leaving the water clear below the moon at 0.5.
  isle.x0 = 0.66;
  isle.x1 = 1.05;
  Trees(isle, Decor::Pines, "#0a2246", 0.03, 0.02, 0.8);
  Layer isle2 = Land(Ground::Island, 0.61, 0.02, "#10305c", "#0d284e", 203);
  isle2.x0 = -0.05;
  isle2.x1 = 0.22;
  s.layers = {sea, isle, isle2};
  s.vignette = 0.35;
  s.seed = 113;
  return s;
}

// 114: plum twilight over the dunes.
Scene PlumDunes() {
  Scene s;
  s.sky = Sky({{0, "#140826"}, {0.3, "#3a1458"}, {0.5, "#7d2c7a"}, {0.62, "#d0608a"}});
  s.stars.count = 200;
  // Ends the stars at the third sky stop, where the violet starts turning pink.
  s.stars.yMax = 0.5;
  s.stars.seed = 114;
  s.moon = Moon(0.3, 0.16, 0.06, 0.5);
  Layer far = Land(Ground::Dunes, 0.63, 0.05, "#7a2f74", "#632762", 211);
  far.peaks = 3;
  Mist(far, 0.25, "#d0608a");
  Layer mid = Land(Ground::Dunes, 0.74, 0.07, "#55205a", "#43184a", 212);
  mid.peaks = 2;
  mid.shade = 0.35;
  Mist(mid, 0.2, "#b04a8c");
  Layer near = Land(Ground::Dunes, 0.88, 0.08, "#351238", "#260c2a", 213);
  near.peaks = 2;
  near.shade = 0.35;
  s.layers = {far, mid, near};
  s.vignette = 0.35;
  s.seed = 114;
  return s;
}

// 115: the milky way over a snowy valley with a warm glow.
Scene Starlight() {
  Scene s;
  // The two warm stops at 0.6 and 0.64 lie on either side of the mountains' base line at 0.62, so
  // the glow appears right behind the ridge and not higher in the night sky.
  s.sky = Sky({{0, "#060a22"}, {0.3, "#141a48"}, {0.5, "#3a2f5e"}, {0.6, "#b0765a"}, {0.64, "#e8b36a"}});
  s.stars.count = 260;
  s.stars.milkyWay = true;
  s.stars.seed = 115;
  Layer far = Land(Ground::Mountains, 0.62, 0.08, "#3b3760", "#2e2b52", 221);
  far.peaks = 4;
  far.snowLine = 0.57;
  Layer mid = Land(Ground::Hills, 0.7, 0.05, "#232447", "#1b1c3b", 222);
  Mist(mid, 0.3, "#e8b36a");
  Trees(mid, Decor::Pines, "#1a1b38", 0.06, 0.025, 0.8);
  // Snow makes this slope far paler than the hills behind it, the reverse of Midnight, where
  // layers darken toward the viewer. Its pines therefore need the dark colour below to stand out.
  Layer near = Land(Ground::Hills, 0.84, 0.05, "#a9b4da", "#7c88b4", 223);
  near.rim = 0.6;
  Trees(near, Decor::Pines, "#141530", 0.12, 0.06, 0.6);
  Layer front = Land(Ground::Hills, 0.95, 0.03, "#8a96c2", "#65709c", 224);
  s.layers = {far, mid, near, front};
  s.fireflies = 10;
  s.fireflyColour = Hex("#ffd27a");
  s.vignette = 0.3;
  s.seed = 115;
  return s;
}

// 116: a volcano glowing at night.
Scene LavaNight() {
  Scene s;
  s.sky = Sky({{0, "#12040a"}, {0.3, "#3a0b14"}, {0.52, "#7a1a1a"}, {0.62, "#c2401f"}});
  s.stars.count = 90;
  s.stars.yMax = 0.3;
  s.stars.seed = 116;
  s.clouds = Cloudy(4, 0.22, 0.38, "#6a2a2a", "#2a0c10", 0.6, 231, 0.3, 0.55);
  s.smoke = 16;
  // The smoke rises from the crater: 0.5 is the middle of the volcano's span from 0.05 to 0.95,
  // and 0.46 is its base 0.66 less its amplitude 0.2. Moving or resizing the cone means working
  // out both again.
  s.smokeX = 0.5;
  s.smokeY = 0.46;
  Layer volcano = Land(Ground::Volcano, 0.66, 0.2, "#4a1a1e", "#2e0f14", 241);
  volcano.x0 = 0.05;
  volcano.x1 = 0.95;
  volcano.lava = true;
  // No Trees call touches this layer, so the orange is set by hand; adding one later would
  // overwrite it.
  volcano.decorColour = Hex("#ff6a1f");
  Layer mid = Land(Ground::Mountains, 0.76, 0.05, "#2a0c12", "#1e080d", 242);
  mid.peaks = 5;
  Mist(mid, 0.25, "#c2401f");
  Layer near = Land(Ground::Hills, 0.9, 0.04, "#16060a", "#0d0306", 243);
  Trees(near, Decor::Pines, "#120508", 0.1, 0.06, 0.5);
  s.layers = {volcano, mid, near};
  s.fireflies = 30;
  s.fireflyColour = Hex("#ff7a2a");
  s.vignette = 0.35;
  s.seed = 116;
  return s;
}

// Home screen: bright, welcoming scenes, one a day.

// 199: a green valley with a still lake in the morning.
Scene HomeValleyLake() {
  Scene s;
  s.sky = Sky({{0, "#2fa4e8"}, {0.35, "#86d0f5"}, {0.58, "#f2fbff"}});
  s.sun = Sun(0.78, 0.13, 0.06, "#ffffff", "#fff6c8", 5, 0.55);
  s.clouds = Cloudy(4, 0.14, 0.4, "#ffffff", "#d8ecf8", 0.95, 421, 0.2, 0.36);
  s.birds = 4;
  s.birdColour = Hex("#35506a");
  Layer far = Land(Ground::Hills, 0.6, 0.07, "#9ccf9a", "#86c08a", 431);
  far.peaks = 2;
  Mist(far, 0.45, "#f2fbff");
  Trees(far, Decor::Pines, "#7fb488", 0.03, 0.014, 0.6);
  Layer mid = Land(Ground::Hills, 0.645, 0.04, "#6fbf6a", "#5aae5c", 432);
  mid.decorPalette = {Hex("#3f9a4a"), Hex("#4fa84f"), Hex("#2f8a45")};
  Trees(mid, Decor::RoundTrees, "#3f9a4a", 0.035, 0.035, 0.6);
  Layer lake = Land(Ground::Lake, 0.665, 0, "#bfe8ff", "#3a8fd0", 433);
  Layer shore = Land(Ground::Hills, 0.86, 0.06, "#7ccc5e", "#58ad48", 434);
  // The orange third entry puts some early autumn colour among the greens of the nearest trees,
  // which the middle hills do without.
  shore.decorPalette = {Hex("#2f8a3a"), Hex("#3f9a40"), Hex("#f0a83a")};
  Trees(shore, Decor::RoundTrees, "#2f8a3a", 0.09, 0.1, 0.5);
  Layer front = Land(Ground::Hills, 0.95, 0.04, "#4fa844", "#3a8a3a", 435);
  Trees(front, Decor::Grass, "#3a9040", 0.035, 0.02, 0.9);
  s.layers = {far, mid, lake, shore, front};
  s.vignette = 0.06;
  s.seed = 199;
  return s;
}

// 198: a sunny coast with a lighthouse.
Scene HomeCoast() {
  Scene s;
  s.sky = Sky({{0, "#3aa0f0"}, {0.35, "#8ed2fb"}, {0.56, "#e6f8ff"}});
  s.sun = Sun(0.25, 0.12, 0.065, "#ffffff", "#fff3b8", 5, 0.55);
  s.clouds = Cloudy(5, 0.12, 0.45, "#ffffff", "#d4ebf8", 0.95, 251);
  s.birds = 5;
  s.birdColour = Hex("#3a4a6a");
  Layer sea = Land(Ground::Sea, 0.6, 0, "#8fd8f0", "#1a6fb0", 261);
  Layer cape = Land(Ground::Island, 0.66, 0.14, "#6fbf6a", "#4f9a55", 262);
  cape.x0 = 0.5;
  cape.x1 = 1.3;
  Trees(cape, Decor::Lighthouse, "#ffffff", 0.11, 0);
  Layer cliff = Land(Ground::Island, 0.7, 0.04, "#d9c09a", "#b89a74", 263);
  // The cliff starts 0.02 further left than the cape and its base is 0.04 lower, so bare rock
  // shows along the foot of the green headland. Change the cape's span and this one must move with
  // it.
  cliff.x0 = 0.48;
  cliff.x1 = 1.3;
  Layer beach = Land(Ground::Hills, 0.9, 0.05, "#ffe3a8", "#f0c57c", 264);
  Layer dune = Land(Ground::Hills, 0.96, 0.04, "#7fc46e", "#5aa555", 265);
  Trees(dune, Decor::Grass, "#4f9a4a", 0.04, 0.02, 0.9);
  s.layers = {sea, cape, cliff, beach, dune};
  s.vignette = 0.06;
  s.seed = 198;
  return s;
}

// 197: golden harvest hills.
Scene HomeHarvest() {
  Scene s;
  s.sky = Sky({{0, "#7fb7ef"}, {0.35, "#bfdcf2"}, {0.58, "#fff0c8"}});
  s.sun = Sun(0.7, 0.3, 0.07, "#fffdf0", "#ffe6a0", 6, 0.6);
  s.clouds = Cloudy(4, 0.1, 0.3, "#ffffff", "#e8e2d2", 0.9, 271);
  Layer far = Land(Ground::Hills, 0.61, 0.05, "#c9d08a", "#b6c07a", 281);
  Mist(far, 0.4, "#fff6dc");
  Trees(far, Decor::RoundTrees, "#9bab5c", 0.025, 0.035, 0.5);
  Layer mid = Land(Ground::Hills, 0.7, 0.07, "#f0c85a", "#e2ac3e", 282);
  mid.decorPalette = {Hex("#6f9a3e"), Hex("#86a845")};
  // Spacing is wider than the trees are large, 0.09 against 0.05, so the gold of the fields shows
  // between them. Embers does the opposite to get a closed wood.
  Trees(mid, Decor::RoundTrees, "#6f9a3e", 0.05, 0.09, 0.5);
  Layer near = Land(Ground::Hills, 0.82, 0.07, "#e8a93a", "#d08a2a", 283);
  near.decorPalette = {Hex("#5c8a34"), Hex("#c9632a"), Hex("#d98a2a")};
  Trees(near, Decor::RoundTrees, "#5c8a34", 0.08, 0.12, 0.45);
  Layer front = Land(Ground::Hills, 0.94, 0.04, "#d08a2a", "#b06e1e", 284);
  Trees(front, Decor::Grass, "#c98a2a", 0.04, 0.02, 0.95);
  s.layers = {far, mid, near, front};
  s.birds = 4;
  s.vignette = 0.08;
  s.seed = 197;
  return s;
}

// 196: red rock canyon at the golden hour.
Scene HomeCanyon() {
  Scene s;
  s.sky = Sky({{0, "#ff9fa0"}, {0.3, "#ffc3a0"}, {0.58, "#fff0c0"}});
  s.sun = Sun(0.7, 0.42, 0.09, "#fffbe6", "#ffc07a", 6, 0.7);
  s.birds = 3;
  s.birdColour = Hex("#7a3a2a");
  Layer far = Land(Ground::Mesas, 0.6, 0.07, "#e8a08a", "#dc8e7a", 441);
  Mist(far, 0.0, "#fff0c0");
  far.shade = 0.2;
  Layer mid = Land(Ground::Mesas, 0.7, 0.12, "#d9744a", "#c4603c", 442);
  Mist(mid, 0.35, "#ffe0b0");
  mid.shade = 0.3;
  Layer near = Land(Ground::Mesas, 0.84, 0.16, "#b8502e", "#9a3e24", 443);
  Mist(near, 0.25, "#ffd0a0");
  // Shade and amplitude both grow with nearness, from 0.2 and 0.07 at the back to 0.35 and 0.16
  // here, so the closest walls are the tallest and most strongly modelled. The floor drops back to
  // 0.04 to stay calm beneath them.
  near.shade = 0.35;
  Layer floor = Land(Ground::Dunes, 0.95, 0.04, "#e8a060", "#d08848", 444);
  floor.peaks = 2;
  floor.shade = 0.25;
  s.layers = {far, mid, near, floor};
  s.vignette = 0.1;
  s.vignetteColour = Hex("#5a2a10");
  s.seed = 196;
  return s;
}

// 192: autumn hills in the morning mist.
Scene HomeAutumn() {
  Scene s;
  s.sky = Sky({{0, "#8fb8e0"}, {0.35, "#d2dce8"}, {0.58, "#fbe7d0"}});
  s.sun = Sun(0.3, 0.28, 0.06, "#fffaf0", "#ffd9a8", 6, 0.5);
  s.clouds = Cloudy(3, 0.1, 0.25, "#ffffff", "#e6d6cc", 0.8, 291);
  Layer far = Land(Ground::Hills, 0.6, 0.06, "#d9b08a", "#cc9a78", 301);
  Mist(far, 0.4, "#fff1e0");
  far.decorPalette = {Hex("#d08a5a"), Hex("#c87a52")};
  Trees(far, Decor::RoundTrees, "#d08a5a", 0.025, 0.02, 0.8);
  Layer mid = Land(Ground::Hills, 0.7, 0.06, "#d98a4a", "#c2703a", 302);
  Mist(mid, 0.35, "#fff1e0");
  mid.decorPalette = {Hex("#e8703a"), Hex("#f0a03a"), Hex("#c8502e"), Hex("#e8c050")};
  Trees(mid, Decor::RoundTrees, "#e8703a", 0.05, 0.035, 0.85);
  Layer near = Land(Ground::Hills, 0.84, 0.06, "#b8582e", "#9a4424", 303);
  Mist(near, 0.25, "#ffe6cc");
  near.decorPalette = {Hex("#d0402a"), Hex("#e88a2a"), Hex("#b83a2a"), Hex("#f0b040")};
  Trees(near, Decor::RoundTrees, "#d0402a", 0.1, 0.07, 0.75);
  Layer front = Land(Ground::Hills, 0.95, 0.03, "#8a3a22", "#6e2c1a", 304);
  Trees(front, Decor::Grass, "#9a4a26", 0.03, 0.02, 0.9);
  s.layers = {far, mid, near, front};
  // Petals serve as falling leaves here, hence the orange.
  s.petals = 30;
  s.petalColour = Hex("#f08a3a");
  s.vignette = 0.1;
  s.seed = 192;
  return s;
}

// 189: a rosy sunset over the open sea.
Scene HomeSunsetSea() {
  Scene s;
  s.sky = Sky({{0, "#4a5bb8"}, {0.25, "#9a78c8"}, {0.45, "#f59aa8"}, {0.6, "#ffcf96"}});
  s.sun = Sun(0.4, 0.585, 0.13, "#fff6da", "#ffa07a", 5, 0.7);
  s.clouds = Cloudy(5, 0.1, 0.42, "#ffd2d8", "#c87ab0", 0.8, 311, 0.28, 0.5);
  Layer sea = Land(Ground::Sea, 0.61, 0, "#f0a0a8", "#3a3f8a", 321);
  Layer isle = Land(Ground::Island, 0.615, 0.03, "#6a4a8a", "#5a3e7a", 322);
  // The island begins at 0.7, well to the right of the sun at 0.4, so it does not stand in front
  // of the sunset.
  isle.x0 = 0.7;
  isle.x1 = 1.05;
  Trees(isle, Decor::Palms, "#4a3466", 0.05, 0.05);
  s.layers = {sea, isle};
  s.birds = 5;
  s.birdColour = Hex("#4a3a6a");
  s.vignette = 0.12;
  s.seed = 189;
  return s;
}

// 188: snowy peaks on a bright winter day.
Scene HomeWinter() {
  Scene s;
  s.sky = Sky({{0, "#5aa6e8"}, {0.35, "#a6d2f2"}, {0.58, "#eef8ff"}});
  s.sun = Sun(0.75, 0.15, 0.06, "#ffffff", "#fff8e0", 5, 0.5);
  s.clouds = Cloudy(3, 0.12, 0.3, "#ffffff", "#dbe8f4", 0.9, 331);
  Layer far = Land(Ground::Mountains, 0.6, 0.18, "#b8cce6", "#9ab4d8", 341);
  // A snow line close to the base whitens most of the range: from 0.6 less 0.18, which is 0.42,
  // down to 0.56 is 0.14 of the 0.18 of height. The middle range does the same with 0.66 against
  // its base of 0.68.
  far.snowLine = 0.56;
  far.peaks = 3;
  Layer mid = Land(Ground::Mountains, 0.68, 0.1, "#e8f0fa", "#c8d8ec", 342);
  mid.peaks = 4;
  mid.snowLine = 0.66;
  Mist(mid, 0.3, "#ffffff");
  Trees(mid, Decor::Pines, "#4a7a8a", 0.035, 0.025, 0.5);
  Layer near = Land(Ground::Hills, 0.82, 0.05, "#f2f7fd", "#d6e2f0", 343);
  Trees(near, Decor::Pines, "#2f6a6a", 0.11, 0.055, 0.6);
  Layer front = Land(Ground::Hills, 0.94, 0.03, "#ffffff", "#dfe8f4", 344);
  Trees(front, Decor::Pines, "#245a5a", 0.16, 0.1, 0.5);
  s.layers = {far, mid, near, front};
  // White petals double as snowflakes.
  s.petals = 60;
  s.petalColour = Hex("#ffffff");
  s.vignette = 0.08;
  s.vignetteColour = Hex("#203050");
  s.seed = 188;
  return s;
}

// 185: a blossom valley below a snow-capped cone.
Scene HomeBlossomValley() {
  // Takes a full copy of Blossom and changes only what differs, so edits to its sky, clouds,
  // petals or nearer hills show up here as well.
  Scene s = Blossom();
  Layer cone = Land(Ground::Volcano, 0.62, 0.2, "#9fb0d8", "#b8c0e0", 351);
  cone.x0 = 0.1;
  cone.x1 = 0.9;
  cone.snowLine = 0.5;
  Mist(cone, 0.0, "#fff1f4");
  s.layers[0] = cone;
  // Starts at 1 because the cone in slot 0 already has a seed of its own. The others move from
  // 142, 143 and 144 to 327, 328 and 329, so the hills differ in shape from those of Blossom.
  for (size_t i = 1; i < s.layers.size(); ++i) s.layers[i].seed += 185;
  s.sun = Sun(0.22, 0.16, 0.06, "#ffffff", "#ffe0ea", 5, 0.5);
  s.seed = 185;
  return s;
}

// 178: tropical islands at sunset.
Scene HomeTropicSunset() {
  Scene s = Lagoon();
  s.sky = Sky({{0, "#5a6ad0"}, {0.3, "#c07ac0"}, {0.48, "#ff9e7a"}, {0.6, "#ffd88a"}});
  s.sun = Sun(0.4, 0.56, 0.09, "#fff4d6", "#ff9a5e", 6, 0.7);
  s.clouds = Cloudy(4, 0.1, 0.4, "#ffd0c0", "#d0809a", 0.75, 361, 0.25, 0.45);
  // The indices follow the order in which Lagoon lists its layers: sea, two islands, beach, sand.
  // Only colours change and the layer seeds stay, so both pictures share the same coastline.
  // Entries 1 to 3 carry palms and need a new decor colour too.
  s.layers[0].top = Hex("#ffb08a");
  s.layers[0].bottom = Hex("#5a4a9a");
  s.layers[1].top = Hex("#5a3a6a");
  s.layers[1].bottom = Hex("#4a2f5a");
  s.layers[1].decorColour = Hex("#3f2a50");
  s.layers[2].top = Hex("#6a4678");
  s.layers[2].bottom = Hex("#5a3a68");
  s.layers[2].decorColour = Hex("#4a3258");
  s.layers[3].top = Hex("#e8a878");
  s.layers[3].bottom = Hex("#c88060");
  s.layers[3].decorColour = Hex("#3a2448");
  s.layers[4].top = Hex("#d89068");
  s.layers[4].bottom = Hex("#b87050");
  s.birds = 4;
  s.birdColour = Hex("#4a2f5a");
  s.seed = 178;
  return s;
}

// 168: violet twilight in the mountains.
Scene HomeTwilight() {
  Scene s;
  s.sky = Sky({{0, "#2a2466"}, {0.3, "#5a4a9a"}, {0.5, "#c07ab0"}, {0.62, "#ffc0a0"}});
  s.stars.count = 120;
  // Keeps the stars in the dark upper sky, clear of the pink stop at 0.5.
  s.stars.yMax = 0.35;
  s.stars.seed = 168;
  s.moon = Moon(0.7, 0.14, 0.05, 0.45);
  Layer far = Land(Ground::Mountains, 0.6, 0.15, "#b88ab8", "#9a74a8", 371);
  far.peaks = 2;
  far.snowLine = 0.5;
  Layer mid = Land(Ground::Mountains, 0.68, 0.1, "#7a5a98", "#684a88", 372);
  mid.peaks = 3;
  Mist(mid, 0.35, "#ffc0a0");
  Layer near = Land(Ground::Hills, 0.8, 0.06, "#4a3a78", "#3a2e66", 373);
  Mist(near, 0.25, "#d08ab0");
  Trees(near, Decor::Pines, "#3a2e66", 0.08, 0.03, 0.7);
  Layer front = Land(Ground::Hills, 0.93, 0.04, "#2a2252", "#1f1a40", 374);
  Trees(front, Decor::Pines, "#241d48", 0.14, 0.06, 0.6);
  s.layers = {far, mid, near, front};
  s.vignette = 0.2;
  s.seed = 168;
  return s;
}

// 163: green pine hills in the morning fog.
Scene HomeMistyForest() {
  Scene s;
  s.sky = Sky({{0, "#9ccfe0"}, {0.35, "#cfe8e6"}, {0.6, "#f4fbf2"}});
  s.sun = Sun(0.3, 0.2, 0.07, "#ffffff", "#fffbe0", 6, 0.55);
  s.birds = 4;
  s.birdColour = Hex("#3a5a4a");
  Layer far = Land(Ground::Hills, 0.58, 0.06, "#a8d0b8", "#98c4aa", 381);
  Trees(far, Decor::Pines, "#98c2a8", 0.04, 0.015, 0.85);
  Layer mid = Land(Ground::Hills, 0.67, 0.06, "#78b090", "#68a080", 382);
  // Unusually strong mist, 0.5 here and still 0.3 on the front layer, is what makes the fog. The
  // far hills get none and rely on pale colours of their own.
  Mist(mid, 0.5, "#f4fbf2");
  Trees(mid, Decor::Pines, "#5f9a7a", 0.06, 0.02, 0.85);
  Layer near = Land(Ground::Hills, 0.79, 0.06, "#4a8a68", "#3a7a58", 383);
  Mist(near, 0.45, "#f0f8ee");
  Trees(near, Decor::Pines, "#3a7858", 0.1, 0.03, 0.8);
  Layer front = Land(Ground::Hills, 0.92, 0.04, "#2f6a4a", "#22583c", 384);
  Mist(front, 0.3, "#eef6ec");
  Trees(front, Decor::Pines, "#255a3e", 0.17, 0.06, 0.6);
  s.layers = {far, mid, near, front};
  s.vignette = 0.08;
  s.seed = 163;
  return s;
}

// 161: a full moon over a mountain lake.
Scene HomeMoonLake() {
  Scene s;
  s.sky = Sky({{0, "#0a1a40"}, {0.3, "#1a3470"}, {0.52, "#3a5a9a"}, {0.6, "#6a80b8"}});
  s.stars.count = 220;
  s.stars.seed = 161;
  s.moon = Moon(0.32, 0.18, 0.08);
  s.moon.glowSize = 6;
  s.moon.glowAlpha = 0.35;
  Layer far = Land(Ground::Mountains, 0.58, 0.14, "#5a70a8", "#4a5e96", 391);
  far.snowLine = 0.5;
  far.peaks = 3;
  Layer mid = Land(Ground::Hills, 0.6, 0.03, "#2a3a6a", "#22305a", 392);
  Trees(mid, Decor::Pines, "#22305a", 0.04, 0.016, 0.85);
  // From 0.615 to the shore's base at 0.9 this is the widest strip of water among the lake scenes,
  // 0.285 against 0.22 in MountainLake, which leaves room below the moon.
  Layer lake = Land(Ground::Lake, 0.615, 0, "#6a80b8", "#0e1a40", 393);
  Layer shore = Land(Ground::Hills, 0.9, 0.05, "#141e40", "#0c1430", 394);
  Trees(shore, Decor::Pines, "#101a38", 0.15, 0.05, 0.6);
  s.layers = {far, mid, lake, shore};
  s.fireflies = 10;
  s.vignette = 0.3;
  s.seed = 161;
  return s;
}

// The daily puzzle: hot air balloons over sunny hills.
Scene DailyBalloons() {
  Scene s;
  s.sky = Sky({{0, "#46a8f0"}, {0.35, "#9ad6fa"}, {0.6, "#fff3d6"}});
  s.sun = Sun(0.5, 0.5, 0.07, "#fffef2", "#ffe9a8", 7, 0.55);
  s.clouds = Cloudy(4, 0.18, 0.48, "#ffffff", "#dcebf5", 0.9, 401, 0.18, 0.32);
  s.balloons = 4;
  Layer far = Land(Ground::Hills, 0.62, 0.05, "#b8d890", "#a8cc80", 411);
  Mist(far, 0.45, "#fff6e0");
  Layer mid = Land(Ground::Hills, 0.71, 0.07, "#9ccf5a", "#7ab848", 412);
  mid.decorPalette = {Hex("#4f9a3c"), Hex("#f0a83a"), Hex("#5aa844")};
  Trees(mid, Decor::RoundTrees, "#4f9a3c", 0.045, 0.05, 0.55);
  // Left without trees, so a plain golden field separates the wooded hills from the grass in
  // front.
  Layer near = Land(Ground::Hills, 0.83, 0.07, "#f2c14e", "#e0a43a", 413);
  Layer front = Land(Ground::Hills, 0.94, 0.04, "#6ab04a", "#4f9440", 414);
  Trees(front, Decor::Grass, "#4a9a40", 0.035, 0.02, 0.9);
  s.layers = {far, mid, near, front};
  s.vignette = 0.06;
  s.seed = 1;
  return s;
}

// Built on the first call and shared from then on. It stores functions and not finished scenes, so
// a lookup costs little and a caller can change the Scene it gets without spoiling the next one.
// For relies on the table not being empty.
const std::map<std::pair<std::string, int>, std::function<Scene()>>& Known() {
  static const std::map<std::pair<std::string, int>, std::function<Scene()>> known{
      {{"Progress", 101}, Dawn},          {{"Progress", 102}, Spring},          {{"Progress", 103}, MountainLake},
      {{"Progress", 104}, Lavender},      {{"Progress", 105}, CoralSea},        {{"Progress", 106}, Lagoon},
      {{"Progress", 107}, Desert},        {{"Progress", 108}, Blossom},         {{"Progress", 109}, Midnight},
      {{"Progress", 110}, NightForest},   {{"Progress", 111}, Embers},          {{"Progress", 112}, AuroraLake},
      {{"Progress", 113}, DeepSea},       {{"Progress", 114}, PlumDunes},       {{"Progress", 115}, Starlight},
      {{"Progress", 116}, LavaNight},     {{"Progress", 199}, HomeValleyLake},      {{"Progress", 198}, HomeCoast},
      {{"Progress", 197}, HomeHarvest},   {{"Progress", 196}, HomeCanyon},       {{"Progress", 192}, HomeAutumn},
      {{"Progress", 189}, HomeSunsetSea}, {{"Progress", 188}, HomeWinter},      {{"Progress", 185}, HomeBlossomValley},
      {{"Progress", 178}, HomeTropicSunset}, {{"Progress", 168}, HomeTwilight}, {{"Progress", 163}, HomeMistyForest},
      {{"Progress", 161}, HomeMoonLake},  {{"Daily", 1}, DailyBalloons},
  };
  return known;
}

// Shifts the seeds of all the random parts by the same amount, so layers with different seeds keep
// different ones. Neighbouring ids land 7919 apart, more than the largest seed written in the
// recipes, 444, so two ids that borrow one recipe do not end up with the same numbers. Colours and
// layout stay as the recipe set them.
void Reseed(Scene& s, int id) {
  const auto salt = static_cast<std::uint64_t>(id) * 7919;
  s.seed += salt;
  s.stars.seed += salt;
  s.aurora.seed += salt;
  s.clouds.seed += salt;
  s.lowClouds.seed += salt;
  for (Layer& l : s.layers) l.seed += salt;
}

}  // namespace

// True exactly when For would return a recipe as written, without borrowing and reseeding.
bool SceneCatalogue::IsHandTuned(const std::string& folder, int id) { return Known().count({folder, id}) > 0; }

Scene SceneCatalogue::For(const std::string& folder, int id) {
  const auto& known = Known();
  // A known pair returns before any reseeding, so its picture stays exactly as composed.
  if (auto it = known.find({folder, id}); it != known.end()) return it->second();
  auto it = known.begin();
  // Picks by position in key order, where Daily sorts before Progress: 0 is the balloons, 1 to 16
  // are 101 to 116. With 29 entries, id 5 gives CoralSea and id 200 gives 200 % 29 = 26,
  // HomeHarvest. The cast to unsigned keeps a negative id from giving a negative index. The folder
  // plays no part, and adding a table entry changes which recipe most other ids borrow.
  std::advance(it, static_cast<long>(static_cast<unsigned>(id) % known.size()));
  Scene s = it->second();
  // Without this, ids 29 apart would come out as identical pictures; id 5 adds 5 * 7919 = 39595 to
  // each seed, turning scene seed 105 into 39700.
  Reseed(s, id);
  return s;
}

}  // namespace lexiloop::art
