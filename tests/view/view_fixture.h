// A machine with the graphics driver started for one adapter and the spatial
// view's constants set as at program start, and scenes written as reals.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "graphics/graphics_fixture.h"
#include "graphics/primitives.h"
#include "screen/colours.h"
#include "screen/text_screen.h"
#include "tasks/task_state.h"
#include "view/interactive_view.h"
#include "view/plane_pieces.h"
#include "view/scene.h"
#include "view/scene_drawing.h"

namespace view_testing {

using graphics::AdapterKind;

// A vector whose components have the given real halves (fractions of thousandths).
inline exact::Vector Vec(std::initializer_list<double> components) {
  exact::Vector v{};
  size_t i = 0;
  for (const double c : components) {
    v[i].numerator = static_cast<int32_t>(std::lround(c * 1000));
    v[i].denominator = 1000;
    v[i].approx = c;
    ++i;
  }
  return v;
}

inline view::SceneVectors Scene(std::initializer_list<exact::Vector> vectors) {
  view::SceneVectors s{};
  size_t i = 0;
  for (const exact::Vector& v : vectors) s[i++] = v;
  return s;
}

// Scenes of the tasks' kinds, as the tasks hand them over.
inline view::SceneVectors IntersectingLines() {
  return Scene({Vec({1, 0, 0}), Vec({1, 1, 0}), Vec({1.5, 1, 1}), Vec({0.5, 0, -1}), Vec({2, 1, 0}), Vec({1, 0, 0})});
}
inline view::SceneVectors PlaneAndPoint() {
  return Scene({Vec({0, 0, 1, 0}), Vec({1, 2, 3}), Vec({1, 2, 0}), Vec({1, 2, 0}), Vec({1, 2, 0}), Vec({1, 2, 0})});
}

class ViewTest : public graphics_testing::GraphicsTest {
 protected:
  // The driver's start-up for the adapter, the colour roles and the view's constants.
  void StartView(AdapterKind kind, std::string_view script = "", uint32_t heap_bytes = 0) {
    StartDriver(kind, script, heap_bytes);
    screen::SetDefaultColours();
    view::InitSpatialView();
  }

  // Graphics mode with the scene built and its picture drawn, as at the view's first redraw.
  void DrawPicture(view::SceneCode code, const view::SceneVectors& vectors) {
    view::BuildScene(code, vectors);
    view::LoadViewColours();
    screen::EnterGraphicsMode();
    graphics::ClippingOn = true;
    view::ComputeStretch();
    view::ClearPicture();
    view::DrawScene(view::ViewState.Type);
  }

  static int PixelAt(const view::Vec3& scene_point) {
    const view::PixelPoint p = view::ProjectScenePoint(scene_point);
    return Pixel(p.x, p.y);
  }

  // Whether a pixel of the colour lies within `reach` pixels of the point's projection.
  static bool ColourNear(const view::Vec3& scene_point, int colour, int reach = 1) {
    const view::PixelPoint p = view::ProjectScenePoint(scene_point);
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        if (Pixel(p.x + dx, p.y + dy) == colour) return true;
      }
    }
    return false;
  }

  std::vector<std::string> BeepLines() {
    std::vector<std::string> out;
    for (const auto& beep : Host().Beeps()) {
      out.push_back(std::to_string(beep.frequency_hz) + " " + std::to_string(beep.duration_ms));
    }
    return out;
  }
};

}  // namespace view_testing
