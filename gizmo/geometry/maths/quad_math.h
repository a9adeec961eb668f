#pragma once
// Rectangles in 2D and 3D: corners, containment, border tests and ray casts.
// A 3D quad is given by its centre, width, height and unit right and up
// axes; its normal is normalise(right x up). 2D rotations are in degrees
// about +Z (counter-clockwise in a y-up frame).
#include <vector>

#include "gizmo/geometry/maths/obb.h"
#include "gizmo/geometry/maths/tolerance.h"
#include "platform/math.h"

namespace tv {

enum class QuadCorner { TopLeft = 0, TopRight = 1, BottomRight = 2, BottomLeft = 3 };

namespace QuadMath {

// (1, 0) and (0, 1) turned by the angle.
void Calc2DQuadRightUp(float degreeRotation, Vector2& right, Vector2& up);
// Corners in QuadCorner order.
std::vector<Vector2> Calc2DQuadCornerPoints(const Vector2& quadCenter, const Vector2& quadSize, float degreeRotation);
std::vector<Vector2> Calc2DQuadCornerPoints(const Vector2& quadCenter, const Vector2& quadSize,
                                            const Vector2& quadRight, const Vector2& quadUp);
std::vector<Vector3> Calc3DQuadCornerPoints(const Vector3& quadCenter, const Vector2& quadSize,
                                            const Quaternion& quadRotation);
// One corner; a value other than TopLeft, TopRight or BottomRight gives
// BottomLeft.
Vector3 Calc3DQuadCorner(const Vector3& quadCenter, const Vector2& quadSize, const Quaternion& quadRotation,
                         QuadCorner quadCorner);
// The quad's slab: size (width + WidthEps, height + HeightEps, 2 ExtrudeEps).
OBB Calc3DQuadOBB(const Vector3& quadCenter, const Vector2& quadSize, const Quaternion& quadRotation,
                  const QuadEpsilon& epsilon = {});

// Area cast: plane hit inside the grown quad, else (ExtrudeEps not 0 and the
// ray nearly edge-on) the slab box. Distance in t, 0 on a miss.
bool Raycast(const Ray& ray, float& t, const Vector3& quadCenter, float quadWidth, float quadHeight,
             const Vector3& quadRight, const Vector3& quadUp, const QuadEpsilon& epsilon = {});
// Plane hit within WireEps of an edge, else the same slab box as the area cast.
bool RaycastWire(const Ray& ray, float& t, const Vector3& quadCenter, float quadWidth, float quadHeight,
                 const Vector3& quadRight, const Vector3& quadUp, const QuadEpsilon& epsilon = {});
bool Contains3DPoint(const Vector3& point, bool checkOnPlane, const Vector3& quadCenter, float quadWidth,
                     float quadHeight, const Vector3& quadRight, const Vector3& quadUp,
                     const QuadEpsilon& epsilon = {});
bool Contains2DPoint(const Vector2& point, const Vector2& quadCenter, float quadWidth, float quadHeight,
                     float degreeRotation, const QuadEpsilon& epsilon = {});
bool Contains2DPoint(const Vector2& point, const Vector2& quadCenter, float quadWidth, float quadHeight,
                     const Vector2& quadRight, const Vector2& quadUp, const QuadEpsilon& epsilon = {});
// Within |WireEps| of an edge of the quad of the unscaled size.
bool Is2DPointOnBorder(const Vector2& point, const Vector2& quadCenter, float quadWidth, float quadHeight,
                       float degreeRotation, const QuadEpsilon& epsilon = {});
bool Is2DPointOnBorder(const Vector2& point, const Vector2& quadCenter, float quadWidth, float quadHeight,
                       const Vector2& quadRight, const Vector2& quadUp, const QuadEpsilon& epsilon = {});

}  // namespace QuadMath
}  // namespace tv
