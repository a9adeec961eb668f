/*
 * Maps planes and quadrants to signed axes and back. Sign lookups in both directions read one
 * static table, while the axis indices come from separate switches; the descriptor functions join
 * an index with a sign.
 */
#include "gizmo/geometry/base/plane_id.h"

namespace tv::PlaneIdHelper {

namespace {
constexpr AxisSign P = AxisSign::Positive;
constexpr AxisSign N = AxisSign::Negative;
using Q = PlaneQuadrantId;

// Guards the table index: a PlaneId cast from a number outside 0 to 2 reads the XY row.
size_t Row(PlaneId id) {
  int i = static_cast<int>(id);
  return i >= 0 && i <= 2 ? static_cast<size_t>(i) : 0;
}
}  // namespace

const std::vector<PlaneInfo>& GetPlaneInfo() {
  // Rows must stay in the numeric order of PlaneId, because Row() uses the id as an index. Within
  // a plane the four sign pairs differ, so quadrant to signs and back gives the same quadrant.
  // Numbering differs by plane: two positive signs are First in XY but Second in YZ.
  static const std::vector<PlaneInfo> info = {
      {PlaneId::XY, {{Q::First, P, P}, {Q::Second, N, P}, {Q::Third, N, N}, {Q::Fourth, P, N}}},
      {PlaneId::YZ, {{Q::First, P, N}, {Q::Second, P, P}, {Q::Third, N, P}, {Q::Fourth, N, N}}},
      {PlaneId::ZX, {{Q::First, P, P}, {Q::Second, N, P}, {Q::Third, N, N}, {Q::Fourth, P, N}}},
  };
  return info;
}

std::vector<PlaneId> AllPlaneIds() { return {PlaneId::XY, PlaneId::ZX, PlaneId::YZ}; }

// First axis cross second axis gives the positive normal in each plane, for ZX z cross x = y, so
// swapping the two indices would flip it.
int PlaneIdToFirstAxisIndex(PlaneId planeId) {
  switch (planeId) {
    case PlaneId::YZ: return 1;
    case PlaneId::ZX: return 2;
    default: return 0;
  }
}

int PlaneIdToSecondAxisIndex(PlaneId planeId) {
  switch (planeId) {
    case PlaneId::YZ: return 2;
    case PlaneId::ZX: return 0;
    default: return 1;
  }
}

PlaneId NormalAxisIndexToPlaneId(int axisIndex) {
  switch (axisIndex) {
    case 0: return PlaneId::YZ;
    case 1: return PlaneId::ZX;
    default: return PlaneId::XY;
  }
}

namespace {
const PlaneQuadrantInfo& Lookup(PlaneId planeId, PlaneQuadrantId quadrant) {
  const auto& rows = GetPlaneInfo()[Row(planeId)].QuadrantInfo;
  for (const auto& r : rows)
    if (r.Quadrant == quadrant) return r;
  // An unknown quadrant value gets the signs of the plane's First quadrant.
  return rows[0];
}
}  // namespace

AxisSign GetFirstAxisSign(PlaneId planeId, PlaneQuadrantId planeQuadrant) {
  return Lookup(planeId, planeQuadrant).FirstAxisSign;
}

AxisSign GetSecondAxisSign(PlaneId planeId, PlaneQuadrantId planeQuadrant) {
  return Lookup(planeId, planeQuadrant).SecondAxisSign;
}

PlaneQuadrantId GetQuadrantFromAxesSigns(PlaneId planeId, AxisSign firstAxisSign, AxisSign secondAxisSign) {
  for (const auto& r : GetPlaneInfo()[Row(planeId)].QuadrantInfo)
    if (r.FirstAxisSign == firstAxisSign && r.SecondAxisSign == secondAxisSign) return r.Quadrant;
  return PlaneQuadrantId::First;
}

AxisDescriptor GetFirstAxisDescriptor(PlaneId planeId, PlaneQuadrantId planeQuadrant) {
  return AxisDescriptor(PlaneIdToFirstAxisIndex(planeId), GetFirstAxisSign(planeId, planeQuadrant));
}

// For YZ and First, the two descriptors are +y (index 1) and -z (index 2).
AxisDescriptor GetSecondAxisDescriptor(PlaneId planeId, PlaneQuadrantId planeQuadrant) {
  return AxisDescriptor(PlaneIdToSecondAxisIndex(planeId), GetSecondAxisSign(planeId, planeQuadrant));
}

}  // namespace tv::PlaneIdHelper
