#pragma once
// Paints a Scene into a cairo image surface it owns and writes it as PNG. One painter per picture;
// every random choice comes from the scene's seeds, so the output never varies between runs.
// Scenes are laid out on a 540 x 1080 design and drawn at any pixel size, so a larger one is
// the same picture with finer edges.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/art/Rng.h"
#include "platform/art/SceneRecipe.h"

// cairo's context and surface, named without its header, which stays in the platform's sources.
struct _cairo;
struct _cairo_surface;

namespace lexiloop::art {

class ScenePainter {
public:
  static constexpr int kDesignWidth = 540;
  static constexpr int kDesignHeight = 1080;

  // width x height pixels, painted into `pixels` (width * height * 4 bytes that outlive the
  // painter) when given, else into memory of its own.
  ScenePainter(int width, int height, std::uint8_t* pixels = nullptr);
  ~ScenePainter();
  ScenePainter(const ScenePainter&) = delete;
  ScenePainter& operator=(const ScenePainter&) = delete;

  void Paint(const Scene& scene);
  // False when the file cannot be written.
  bool WritePng(const std::string& path) const;
  // Turns the picture in the memory given to the constructor into RGBA bytes, rows top to
  // bottom, where it lies; nothing is painted or written after.
  void FinishRgba();

private:
  struct Ridge {
    std::vector<double> y;       // one sample per step across the width
    std::vector<double> peakXs;  // x of the summits, for the shaded faces
    std::vector<double> valleyXs;
    double step = 3;
    double At(double x) const;
  };

  void PaintSky(const Scene& scene);
  void PaintStars(const Stars& stars);
  void PaintAurora(const Aurora& aurora);
  void PaintLight(const Light& light);
  void PaintClouds(const Clouds& clouds);
  void PaintLayer(const Scene& scene, const Layer& layer);
  void PaintSea(const Scene& scene, const Layer& layer);
  void PaintLake(const Scene& scene, const Layer& layer);
  void PaintPetals(const Scene& scene);
  void PaintFireflies(const Scene& scene);
  void PaintBalloons(const Scene& scene);
  void PaintBirds(const Scene& scene);
  void PaintSmoke(const Scene& scene);
  void PaintVignette(const Scene& scene);

  Ridge MakeRidge(const Layer& layer) const;
  void RidgePath(const Ridge& ridge, const Layer& layer) const;
  void PaintDecor(const Layer& layer, const Ridge& ridge);
  void Cloud(double cx, double cy, double w, const Clouds& style, Rng& rng);
  void Pine(double x, double base, double h, Rgb colour);
  void RoundTree(double x, double base, double h, Rgb colour);
  void Palm(double x, double base, double h, Rgb colour, Rng& rng);
  void Lighthouse(double x, double base, double h);
  void SetSource(Rgb c, double alpha = 1) const;

  int w_, h_;  // the design's size, in which everything is painted
  int pixelWidth_, pixelHeight_;
  _cairo_surface* surface_;
  _cairo* cr_;
};

}  // namespace lexiloop::art
