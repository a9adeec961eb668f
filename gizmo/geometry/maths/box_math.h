#pragma once
// Geometry of boxes given as a centre, a size (full extents along the box's
// own axes) and a rotation. Axes: right = rotation (1,0,0), up = rotation
// (0,1,0), look = rotation (0,0,1). Negative sizes count as their absolute
// values.
#include <vector>

#include "gizmo/geometry/base/box_face.h"
#include "gizmo/geometry/maths/tolerance.h"
#include "platform/math.h"

namespace tv {

// Corners 0 to 3 lie on the front (-look) face, 4 to 7 on the back face;
// each face's corners run top left, top right, bottom right, bottom left as
// seen from outside it.
enum class BoxCorner {
  FrontTopLeft = 0,
  FrontTopRight = 1,
  FrontBottomRight = 2,
  FrontBottomLeft = 3,
  BackTopLeft = 4,
  BackTopRight = 5,
  BackBottomRight = 6,
  BackBottomLeft = 7
};

struct BoxFaceDesc {
  BoxFace Face = BoxFace::Front;
  ::tv::Plane Plane;
  Vector3 Center{0.0f};
};

namespace BoxMath {

// Front, Back, Left, Right, Bottom, Top (a new list each call).
std::vector<BoxFace> AllBoxFaces();
// 0, 1 or 2; -1 for a value outside the faces.
int GetFaceAxisIndex(BoxFace face);
// Face queries treat a value outside the faces as Top.
Vector3 CalcBoxFaceNormal(const Vector3& boxCenter, const Vector3& boxSize, const Quaternion& boxRotation,
                          BoxFace boxFace);
Vector3 CalcBoxFaceCenter(const Vector3& boxCenter, const Vector3& boxSize, const Quaternion& boxRotation,
                          BoxFace boxFace);
// The same with the face first.
inline Vector3 CalcBoxFaceCenter(BoxFace boxFace, const Vector3& boxCenter, const Vector3& boxSize,
                                 const Quaternion& boxRotation) {
  return CalcBoxFaceCenter(boxCenter, boxSize, boxRotation, boxFace);
}
Plane CalcBoxFacePlane(const Vector3& boxCenter, const Vector3& boxSize, const Quaternion& boxRotation,
                       BoxFace boxFace);
// The size with the face's normal component set to 0.
Vector3 CalcBoxFaceSize(const Vector3& boxSize, BoxFace boxFace);
// Quad with the face's area, or Line with its longer side when the area is
// below 1e-6.
BoxFaceAreaDesc GetBoxFaceAreaDesc(const Vector3& boxSize, BoxFace boxFace);
// The face whose (infinite) plane is nearest the point; ties keep the earlier face.
BoxFaceDesc GetFaceClosestToPoint(const Vector3& point, const Vector3& boxCenter, const Vector3& boxSize,
                                  const Quaternion& boxRotation);
// The same among the faces turned towards the viewer (dot(viewVector, n) < 0);
// Front with an all-zero plane when none is.
BoxFaceDesc GetFaceClosestToPoint(const Vector3& point, const Vector3& boxCenter, const Vector3& boxSize,
                                  const Quaternion& boxRotation, const Vector3& viewVector);
BoxFace GetMostAlignedFace(const Vector3& boxCenter, const Vector3& boxSize, const Quaternion& boxRotation,
                           const Vector3& direction);
std::vector<Vector3> CalcBoxCornerPoints(const Vector3& boxCenter, const Vector3& boxSize,
                                         const Quaternion& boxRotation);
Vector3 CalcBoxPtClosestToPt(const Vector3& point, const Vector3& boxCenter, const Vector3& boxSize,
                             const Quaternion& boxRotation);
// The axis-aligned box of the box (identity rotation) transformed by the matrix.
void TransformBox(const Vector3& boxCenter, const Vector3& boxSize, const Matrix4x4& transformMatrix,
                  Vector3& newBoxCenter, Vector3& newBoxSize);
// Inside or on the box grown by the tolerance.
bool ContainsPoint(const Vector3& point, const Vector3& boxCenter, const Vector3& boxSize,
                   const Quaternion& boxRotation, const BoxEpsilon& epsilon = {});
// Hit distance in t (0 on a miss). A box flat on one axis is tested as a
// quad; flat on two or three axes it is never hit. A ray that starts inside
// the box reports the exit point.
bool Raycast(const Ray& ray, float& t, const Vector3& boxCenter, const Vector3& boxSize,
             const Quaternion& boxRotation, const BoxEpsilon& epsilon = {});
bool Raycast(const Ray& ray, const Vector3& boxCenter, const Vector3& boxSize, const Quaternion& boxRotation,
             const BoxEpsilon& epsilon = {});
// Separating-axis overlap test; boxes that only touch overlap.
bool BoxIntersectsBox(const Vector3& center0, const Vector3& size0, const Quaternion& rotation0,
                      const Vector3& center1, const Vector3& size1, const Quaternion& rotation1);

}  // namespace BoxMath
}  // namespace tv
