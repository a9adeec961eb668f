#pragma once
// Circular arcs (pie slices of a disc with their rim and two radial edges).
// An arc is its origin (the circle centre), its start point on the rim (the
// radius is |start - origin|), its plane normal and a signed angle in degrees
// swept from the start point about the normal. An arc of at most 180 degrees
// is short (Sh), a larger one long (Lg). In 2D the normal is +Z. An arc of
// (near) zero radius or with a zero normal contains nothing and is never hit.
#include "gizmo/geometry/maths/obb.h"
#include "gizmo/geometry/maths/tolerance.h"
#include "platform/math.h"

namespace tv::ArcMath {

// The angle modulo 360 (sign kept), turned into the equivalent angle of at
// most 180 degrees that reaches the same end direction (270 -> -90).
float ConvertToSh3DArcAngle(const Vector3& arcOrigin, const Vector3& arcStartPoint, const Vector3& arcPlaneNormal,
                            float degreesFromStart);
float ConvertToSh2DArcAngle(const Vector2& arcOrigin, const Vector2& arcStartPoint, float degreesFromStart);

// Slab boxes of the edge-on ray casts.
OBB CalcSh3DArcOBB(const Vector3& arcOrigin, const Vector3& arcStartPoint, const Vector3& arcPlaneNormal,
                   float degreesFromStart, const ArcEpsilon& epsilon = {});
OBB CalcLg3DArcOBB(const Vector3& arcOrigin, const Vector3& arcStartPoint, const Vector3& arcPlaneNormal,
                   float degreesFromStart, const ArcEpsilon& epsilon = {});

// Area casts; the short ones first reduce the angle to its short form.
bool RaycastShArc(const Ray& ray, float& t, const Vector3& arcOrigin, const Vector3& arcStartPoint,
                  const Vector3& arcPlaneNormal, float degreesFromStart, const ArcEpsilon& epsilon = {});
bool RaycastLgArc(const Ray& ray, float& t, const Vector3& arcOrigin, const Vector3& arcStartPoint,
                  const Vector3& arcPlaneNormal, float degreesFromStart, const ArcEpsilon& epsilon = {});
// Rim-and-edges casts.
bool RaycastShArcWire(const Ray& ray, float& t, const Vector3& arcOrigin, const Vector3& arcStartPoint,
                      const Vector3& arcPlaneNormal, float degreesFromStart, const ArcEpsilon& epsilon = {});
bool RaycastLgArcWire(const Ray& ray, float& t, const Vector3& arcOrigin, const Vector3& arcStartPoint,
                      const Vector3& arcPlaneNormal, float degreesFromStart, const ArcEpsilon& epsilon = {});

// Point in the sector grown by AreaEps (the short test expects a short angle).
bool ShArcContains3DPoint(const Vector3& point, bool checkOnPlane, const Vector3& arcOrigin,
                          const Vector3& arcStartPoint, const Vector3& arcPlaneNormal, float degreesFromStart,
                          const ArcEpsilon& epsilon = {});
bool LgArcContains3DPoint(const Vector3& point, bool checkOnPlane, const Vector3& arcOrigin,
                          const Vector3& arcStartPoint, const Vector3& arcPlaneNormal, float degreesFromStart,
                          const ArcEpsilon& epsilon = {});
// Point within WireEps of the rim or of a radial edge.
bool Is3DPointOnShArcWire(const Vector3& point, bool checkOnPlane, const Vector3& arcOrigin,
                          const Vector3& arcStartPoint, const Vector3& arcPlaneNormal, float degreesFromStart,
                          const ArcEpsilon& epsilon = {});
bool Is3DPointOnLgArcWire(const Vector3& point, bool checkOnPlane, const Vector3& arcOrigin,
                          const Vector3& arcStartPoint, const Vector3& arcPlaneNormal, float degreesFromStart,
                          const ArcEpsilon& epsilon = {});
bool ShArcContains2DPoint(const Vector2& point, const Vector2& arcOrigin, const Vector2& arcStartPoint,
                          float degreesFromStart, const ArcEpsilon& epsilon = {});
bool LgArcContains2DPoint(const Vector2& point, const Vector2& arcOrigin, const Vector2& arcStartPoint,
                          float degreesFromStart, const ArcEpsilon& epsilon = {});

}  // namespace tv::ArcMath
