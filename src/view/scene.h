// The scene of the spatial view: the objects made from the six vectors a task
// hands over, the view parameters with their derived values, the automatic
// scale, the visible box, and the projection from scene points to pixels.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "exact/vector.h"
#include "view/vec3.h"

namespace view {

// 1 to 10 for a scene in space, 10 + the scene type for a scene in the plane.
using SceneCode = uint8_t;
using SceneVectors = std::array<exact::Vector, 6>;
// a·x + b·y + c·z = d as (a, b, c, d).
using PlaneEquation = std::array<double, 4>;

constexpr int kSceneTypeCount = 10;
constexpr double kNoBound = 1e10;  // "no limit" of the automatic scale
constexpr double kBoxMargin = 0.2;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDefaultAzimuth = 30.0 * kPi / 180.0;
constexpr double kDefaultTilt = 10.0 * kPi / 180.0;

struct SceneLine {
  Vec3 point{};
  Vec3 direction{};
};

struct ScenePlane {
  PlaneEquation equation{};
  // Vector form: a point and two spanning vectors.
  Vec3 point{};
  Vec3 span_u{};
  Vec3 span_v{};
  // Axis intercepts with the box fallback.
  Vec3 intercepts{};
};

struct SceneObjectsRecord {
  Vec3 Point1{}, Point2{};
  SceneLine Line1{}, Line2{};
  ScenePlane Plane1{}, Plane2{};
  SceneLine IntersectionLine{};
  Vec3 Origin{};
};

struct ViewStateRecord {
  double Rotation = 0;               // φ, about the vertical axis
  double Tilt = kDefaultTilt;        // β
  double Azimuth = kDefaultAzimuth;  // α, the direction of the depth axis
  double SizeFactor = 1.0;
  Vec3 OriginShift{};  // drawing units
  double PlaneMargin = 0;
  double BaseScale = 1.0;  // s: scene units to drawing units
  // Derived values.
  double ObliqueX = 0, ObliqueZ = 0;
  Vec3 ViewVector{};
  double StretchX = 1, StretchY = 1;
  Vec3 BoxHalf{};
  Vec3 BoxLower{}, BoxUpper{};  // the ViewBox in scene coordinates
  double CentreX = 0, CentreY = 0;
  double ScaleUnit = 1;
  int Dimension = 3;
  uint8_t Type = 1;
};

extern SceneObjectsRecord SceneObjects;
extern ViewStateRecord ViewState;

// Constants set once at program start.
extern int16_t PictureTop;
extern int16_t PictureBottom;
extern uint8_t AxisArrowSize;
extern uint8_t PlanePattern;

// A projected point before rounding.
struct RealPixel {
  double x = 0, y = 0;
};
struct PixelPoint {
  int16_t x = 0, y = 0;
};

// Program start: picture band, clip rectangle, arrow size, plane pattern.
void InitSpatialView();
// True for the codes the tasks hand over (1 to 10 in space, 11 to 14 in the plane).
bool IsSceneCode(SceneCode code);
void BuildScene(SceneCode code, const SceneVectors& vectors);
void ResetView();
// ObliqueX, ObliqueZ and ViewVector from α and β.
void UpdateViewAngles();
// StretchX and StretchY from φ and α.
void ComputeStretch();
void SetupProjection();
RealPixel ProjectReal(const Vec3& v);
PixelPoint ProjectPoint(const Vec3& v);
Vec3 StretchPoint(const Vec3& v);
RealPixel ProjectSceneReal(const Vec3& v);
PixelPoint ProjectScenePoint(const Vec3& v);
Vec3 ViewDirectionInScene();
void ComputeScaleUnit();
// "1 Skt = " + the unit + " LE".
// The text row of the scale label, written from column 1.
constexpr uint8_t kScaleLabelRow = 3;
std::string ScaleLabelText(double scale_unit);
void WriteScaleLabel();
// axis 0 to 2; amount in drawing units.
void ShiftOrigin(int axis, double amount);
void PlaneFromEquation(const PlaneEquation& equation, Vec3& point, Vec3& u, Vec3& v);
Vec3 PlaneIntercepts(const PlaneEquation& equation, bool box_fallback);
// Nearest integer, ties to even, kept inside the 16-bit range.
int16_t RoundToPixel(double value);
void ResetScene();

}  // namespace view
