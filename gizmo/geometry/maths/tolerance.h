#pragma once
// Tolerance records of the hit tests: small value records of float
// tolerances, all 0 by default. Every setter stores the absolute value
// (component-wise for vectors), so a record never holds a negative tolerance.
#include <cmath>

#include "platform/math.h"

namespace tv {

#define TV_EPS_FIELD(Name, field)                      \
public:                                                \
  float Name() const { return field; }                 \
  void Set##Name(float v) { field = std::fabs(v); }    \
                                                       \
private:                                               \
  float field = 0.0f;

// Added to the sphere radius.
class SphereEpsilon {
  TV_EPS_FIELD(RadiusEps, _radiusEps)
};

// RadiusEps widens the radius; VertEps moves each end cap outward.
class CylinderEpsilon {
  TV_EPS_FIELD(RadiusEps, _hrzEps)
  TV_EPS_FIELD(VertEps, _vertEps)
};

// Added to the box size per local axis (half on each side).
class BoxEpsilon {
public:
  Vector3 SizeEps() const { return _sizeEps; }
  void SetSizeEps(const Vector3& v) { _sizeEps = glm::abs(v); }
  float WidthEps() const { return _sizeEps.x; }
  void SetWidthEps(float v) { _sizeEps.x = std::fabs(v); }
  float HeightEps() const { return _sizeEps.y; }
  void SetHeightEps(float v) { _sizeEps.y = std::fabs(v); }
  float DepthEps() const { return _sizeEps.z; }
  void SetDepthEps(float v) { _sizeEps.z = std::fabs(v); }

private:
  Vector3 _sizeEps{0.0f};
};

// HrzEps widens the radius test; VertEps extends the height range below the
// base and above the tip.
class ConeEpsilon {
  TV_EPS_FIELD(HrzEps, _hrzEps)
  TV_EPS_FIELD(VertEps, _vertEps)
};

// Radius of the ray-cast capsule; largest distance of a point on the segment.
class SegmentEpsilon {
  TV_EPS_FIELD(RaycastEps, _raycastEps)
  TV_EPS_FIELD(PtOnSegmentEps, _ptOnSegmentEps)
};

// Distance a point may lie outside each face plane.
class PrismEpsilon {
  TV_EPS_FIELD(PtContainEps, _ptContainEps)
};

class PyramidEpsilon {
  TV_EPS_FIELD(PtContainEps, _ptContainEps)
};

class ArcEpsilon {
  TV_EPS_FIELD(AreaEps, _areaEps)
  TV_EPS_FIELD(ExtrudeEps, _extrudeEps)
  TV_EPS_FIELD(WireEps, _wireEps)
};

class CircleEpsilon {
  TV_EPS_FIELD(RadiusEps, _radiusEps)
  TV_EPS_FIELD(ExtrudeEps, _extrudeEps)
  TV_EPS_FIELD(WireEps, _wireEps)
};

class PolygonEpsilon {
  TV_EPS_FIELD(AreaEps, _areaEps)
  TV_EPS_FIELD(ExtrudeEps, _extrudeEps)
  TV_EPS_FIELD(WireEps, _wireEps)
  TV_EPS_FIELD(ThickWireEps, _thickWireEps)
};

class QuadEpsilon {
public:
  Vector2 SizeEps() const { return _sizeEps; }
  void SetSizeEps(const Vector2& v) { _sizeEps = glm::abs(v); }
  float WidthEps() const { return _sizeEps.x; }
  void SetWidthEps(float v) { _sizeEps.x = std::fabs(v); }
  float HeightEps() const { return _sizeEps.y; }
  void SetHeightEps(float v) { _sizeEps.y = std::fabs(v); }

private:
  Vector2 _sizeEps{0.0f};
  TV_EPS_FIELD(ExtrudeEps, _extrudeEps)
  TV_EPS_FIELD(WireEps, _wireEps)
};

class TriangleEpsilon {
  TV_EPS_FIELD(AreaEps, _areaEps)
  TV_EPS_FIELD(ExtrudeEps, _extrudeEps)
  TV_EPS_FIELD(WireEps, _wireEps)
};

// Tube radius of a round torus; radial and vertical half-sizes of the
// rectangular tube of a cylindrical torus.
class TorusEpsilon {
  TV_EPS_FIELD(TubeRadiusEps, _tubeRadiusEps)
  TV_EPS_FIELD(CylHrzRadius, _cylHrzRadius)
  TV_EPS_FIELD(CylVertRadius, _cylVertRadius)
};

#undef TV_EPS_FIELD

// Edge-on threshold of the planar ray casts: below this |dot(ray, normal)|
// a missed flat shape is tested again as a slab of its extrude tolerance.
struct ExtrudeEpsThreshold {
  static constexpr float Get() { return 0.09f; }
};

}  // namespace tv
