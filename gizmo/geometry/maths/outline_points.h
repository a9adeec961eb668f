#pragma once
// Point lists that outline the kit's handles: circles, arcs, the offset
// outline of a polygon and the quads of a thick border, and an arc projected
// onto a polygon's border. Every call returns a new list.
#include <vector>

#include "platform/math.h"

namespace tv {
class Camera;
}

namespace tv::PrimitiveFactory {

enum class PolyBorderDirection { Inward = 0, Outward = 1 };

// Inward -1, Outward +1.
int PolyBorderDirToSign(PolyBorderDirection borderDirection);

// max(4, numPoints) points, clockwise from the top; the last repeats the first.
std::vector<Vector2> Generate2DCircleBorderPointsCW(const Vector2& circleCenter, float circleRadius, int numPoints);
std::vector<Vector3> Generate3DCircleBorderPoints(const Vector3& circleCenter, float circleRadius,
                                                  const Vector3& circleRight, const Vector3& circleUp,
                                                  int numPoints);
// The sphere's silhouette as the camera sees it: the circle of the radius in
// the camera's right/up plane, its first numPoints points turned until their
// direction from the centre is perpendicular to the view ray (the camera's
// forward axis when orthographic). Empty for numPoints of 2 or less, or when
// a point lies behind the camera's position.
std::vector<Vector3> GenerateSphereBorderPoints(const Camera& camera, const Vector3& sphereCenter, float sphereRadius,
                                                int numPoints);
// numPoints points from the start point to the end point (none below 2).
std::vector<Vector2> Generate2DArcBorderPoints(const Vector2& arcOrigin, const Vector2& arcStartPoint,
                                               float degreesFromStart, bool forceShortestArc, int numPoints);
// The same in a plane; the origin and start point are first projected onto it.
std::vector<Vector3> Generate3DArcBorderPoints(const Vector3& arcOrigin, const Vector3& arcStartPoint,
                                               const Plane& arcPlane, float degreesFromStart, bool forceShortestArc,
                                               int numPoints);
// The polygon's outline offset by the thickness along its outward (or
// inward) edge normals, with mitred corners. A corner whose mitre cannot be
// found (parallel edges) is dropped; otherwise the outline has as many
// points as the polygon, in the same order.
std::vector<Vector2> Generate2DPolyBorderPointsCW(const std::vector<Vector2>& cwPolyPoints,
                                                  PolyBorderDirection borderDirection, float borderThickness,
                                                  bool isClosed);
// Four points per edge between the polygon and its offset outline; empty for
// lists of different lengths.
std::vector<Vector2> Generate2DPolyBorderQuadsCW(const std::vector<Vector2>& cwPolyPoints,
                                                 const std::vector<Vector2>& cwBorderPts,
                                                 PolyBorderDirection borderDirection, bool isClosed);
// Each arc point's ray from the origin cut with the first polygon edge it
// meets (edges in order); points whose ray meets no edge are left out.
std::vector<Vector2> ProjectArcPointsOnPoly2DBorder(const Vector2& arcOrigin, const std::vector<Vector2>& arcPoints,
                                                    const std::vector<Vector2>& clockwisePolyPoints);

}  // namespace tv::PrimitiveFactory
