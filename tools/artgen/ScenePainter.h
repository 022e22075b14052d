#pragma once
// Paints a Scene into a cairo image surface it owns and writes it as PNG. One painter per picture;
// every random choice comes from the scene's seeds, so the output never varies between runs.
#include <cairo.h>

#include <string>
#include <vector>

#include "Rng.h"
#include "SceneSpec.h"

namespace lexiloop::art {

class ScenePainter {
public:
  ScenePainter(int width, int height);
  ~ScenePainter();
  ScenePainter(const ScenePainter&) = delete;
  ScenePainter& operator=(const ScenePainter&) = delete;

  void Paint(const Scene& scene);
  // False when the file cannot be written.
  bool WritePng(const std::string& path) const;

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

  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace lexiloop::art
