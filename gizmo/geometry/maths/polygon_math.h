#pragma once
// Polygons given as clockwise point lists with a closed flag. A closed list
// repeats its first point at the end; an open list does not, and its last
// edge runs from the last point back to the first. A polygon needs at least
// 3 points, 4 when closed; with fewer every query answers no, except that
// the 2D area test only needs 3 points either way.
#include <vector>

#include "gizmo/geometry/maths/tolerance.h"
#include "platform/math.h"

namespace tv::PolygonMath {

// Plane hit inside the grown polygon (no edge-on slab for polygons).
bool Raycast(const Ray& ray, float& t, const std::vector<Vector3>& cwPolyPoints, bool isClosed,
             const Vector3& polyNormal, const PolygonEpsilon& epsilon = {});
// Inside every edge's half-plane grown by AreaEps (exact for convex
// polygons). A zero normal contains nothing.
bool Contains3DPoint(const Vector3& point, bool checkOnPlane, const std::vector<Vector3>& cwPolyPoints,
                     bool isClosed, const Vector3& polyNormal, const PolygonEpsilon& epsilon = {});
// The same in a y-up plane; fewer than 3 points contain nothing.
bool Contains2DPoint(const Vector2& point, const std::vector<Vector2>& polyPoints, bool isClosed,
                     const PolygonEpsilon& epsilon = {});
// Within WireEps of an edge; without the plane check the point is first
// projected onto the polygon's plane.
bool Is3DPointOnBorder(const Vector3& point, bool checkOnPlane, const std::vector<Vector3>& cwPolyPoints,
                       bool isClosed, const Vector3& polyNormal, const PolygonEpsilon& epsilon = {});
bool Is2DPointOnBorder(const Vector2& point, const std::vector<Vector2>& polyPoints, bool isClosed,
                       const PolygonEpsilon& epsilon = {});
// In one of the quads between each edge of the polygon and the matching
// edge of its thick border (either side), grown by |ThickWireEps|. Lists of
// different lengths answer no; an open polygon's closing edge has no quad.
bool Is2DPointOnThickBorder(const Vector2& point, const std::vector<Vector2>& polyPoints,
                            const std::vector<Vector2>& thickBorderPoints, bool isClosed,
                            const PolygonEpsilon& epsilon = {});

}  // namespace tv::PolygonMath
