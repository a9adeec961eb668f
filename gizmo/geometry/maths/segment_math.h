#pragma once
// Line segments: capsule ray casts, point-on-segment tests and projection.
#include "gizmo/geometry/maths/tolerance.h"
#include "platform/math.h"

namespace tv::SegmentMath {

// Capsule of radius RaycastEps: the capped cylinder from start to end, then
// the sphere around the start, then the one around the end; the first of the
// three that is hit gives t.
bool Raycast(const Ray& ray, float& t, const Vector3& startPoint, const Vector3& endPoint,
             const SegmentEpsilon& epsilon = {});
// Distance from the point to the segment <= PtOnSegmentEps.
bool Is2DPointOnSegment(const Vector2& point, const Vector2& startPoint, const Vector2& endPoint,
                        const SegmentEpsilon& epsilon = {});
bool Is3DPointOnSegment(const Vector3& point, const Vector3& startPoint, const Vector3& endPoint,
                        const SegmentEpsilon& epsilon = {});
// Foot of the perpendicular on the segment's infinite line (not clamped).
Vector3 ProjectPtOnSegment(const Vector3& point, const Vector3& startPoint, const Vector3& endPoint);

}  // namespace tv::SegmentMath
