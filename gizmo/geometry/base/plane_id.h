#pragma once
// Coordinate planes, their quadrants and the quadrant table.
#include <vector>

#include "gizmo/geometry/base/axis.h"

namespace tv {

// XY: first axis x, second y. YZ: first y, second z. ZX: first z, second x.
enum class PlaneId { XY = 0, YZ = 1, ZX = 2 };
enum class PlaneQuadrantId { First = 0, Second = 1, Third = 2, Fourth = 3 };

namespace PlaneIdHelper {

struct PlaneQuadrantInfo {
  PlaneQuadrantId Quadrant;
  AxisSign FirstAxisSign;
  AxisSign SecondAxisSign;
};
struct PlaneInfo {
  PlaneId Id;
  std::vector<PlaneQuadrantInfo> QuadrantInfo;
};

// The table of every plane, indexed by PlaneId.
const std::vector<PlaneInfo>& GetPlaneInfo();
// XY, ZX, YZ (a new copy).
std::vector<PlaneId> AllPlaneIds();
int PlaneIdToFirstAxisIndex(PlaneId planeId);
int PlaneIdToSecondAxisIndex(PlaneId planeId);
// The plane perpendicular to the axis: 0 YZ, 1 ZX, 2 XY (other indices XY).
PlaneId NormalAxisIndexToPlaneId(int axisIndex);
AxisSign GetFirstAxisSign(PlaneId planeId, PlaneQuadrantId planeQuadrant);
AxisSign GetSecondAxisSign(PlaneId planeId, PlaneQuadrantId planeQuadrant);
PlaneQuadrantId GetQuadrantFromAxesSigns(PlaneId planeId, AxisSign firstAxisSign, AxisSign secondAxisSign);
AxisDescriptor GetFirstAxisDescriptor(PlaneId planeId, PlaneQuadrantId planeQuadrant);
AxisDescriptor GetSecondAxisDescriptor(PlaneId planeId, PlaneQuadrantId planeQuadrant);

}  // namespace PlaneIdHelper

class PlaneDescriptor {
public:
  PlaneDescriptor() : PlaneDescriptor(PlaneId::XY, PlaneQuadrantId::First) {}
  PlaneDescriptor(PlaneId planeId, PlaneQuadrantId planeQuadrant)
      : _id(planeId),
        _quadrant(planeQuadrant),
        _firstAxisDescriptor(PlaneIdHelper::GetFirstAxisDescriptor(planeId, planeQuadrant)),
        _secondAxisDescriptor(PlaneIdHelper::GetSecondAxisDescriptor(planeId, planeQuadrant)) {}

  PlaneId Id() const { return _id; }
  PlaneQuadrantId Quadrant() const { return _quadrant; }
  const AxisDescriptor& FirstAxisDescriptor() const { return _firstAxisDescriptor; }
  const AxisDescriptor& SecondAxisDescriptor() const { return _secondAxisDescriptor; }
  AxisSign FirstAxisSign() const { return _firstAxisDescriptor.Sign(); }
  AxisSign SecondAxisSign() const { return _secondAxisDescriptor.Sign(); }
  int FirstAxisIndex() const { return _firstAxisDescriptor.Index(); }
  int SecondAxisIndex() const { return _secondAxisDescriptor.Index(); }

private:
  PlaneId _id;
  PlaneQuadrantId _quadrant;
  AxisDescriptor _firstAxisDescriptor;
  AxisDescriptor _secondAxisDescriptor;
};

}  // namespace tv
